#pragma once

// Reporting the error that ended an event handler. No exception crosses the Qt event loop:
// every handler body runs inside Guarded().

#include "core/errors.h"

#include <QString>

#include <functional>
#include <exception>
#include <new>

// Shows one error text to the user and returns when it is dismissed.
using ErrorPresenter = std::function<void(const QString& text)>;

// The text the box shows: the message, with a "." appended when its last character sorts
// after "." (code above 46).
//   "Floating point overflow" -> "Floating point overflow."     "I/O error 7" -> "I/O error 7."
//   "ends with a blank " -> unchanged       "" -> ""
QString ErrorBoxText(const QString& message);

// Releases any mouse grab, then presents ErrorBoxText(message) through the current presenter.
void ErrorBox(const TrivixError& error);

// Replaces the presenter (tests record the texts instead of showing a modal box); an empty
// function restores the standard critical message box titled "Тривикс", which shows a text of
// over 401 characters as its first 200, "…" and its last 200. Returns the previous one.
ErrorPresenter SetErrorPresenter(ErrorPresenter presenter);

// Runs one handler body; an error ends it and goes to ErrorBox. What the body wrote stays.
template <class Body>
void Guarded(Body&& body)
{
    try {
        body();
    } catch (const TrivixError& error) {
        ErrorBox(error);
    } catch (const std::bad_alloc&) {
        ErrorBox(TrivixError(QStringLiteral("Out of memory")));
    } catch (const std::exception& error) {
        // Any other exception is a fault of the program; it is shown, never let through the
        // event loop, where it would end the program.
        ErrorBox(TrivixError(QString::fromUtf8(error.what())));
    }
}
