#pragma once

// The help message of the menu item "Справка": how the fish and the oyster work.

#include <QString>

#include <functional>

// The six lines of the help text joined by "\n"; the fifth line is empty.
QString HelpMessageText();

// Shows a title and a text to the user and returns when they are dismissed.
using HelpPresenter = std::function<void(const QString& title, const QString& text)>;

// Shows HelpMessageText() under the title "Тривикс" through the current presenter.
void ShowHelpMessage();

// Replaces the presenter (tests record the texts instead of showing a modal box); an empty
// function restores the standard message box: no icon, one "OK" button, centred on the screen.
// Returns the previous one.
HelpPresenter SetHelpPresenter(HelpPresenter presenter);
