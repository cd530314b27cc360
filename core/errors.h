#pragma once

#include <QString>

#include <exception>
#include <string>

// The errors that end an event handler. Each carries the message that the error box shows
// (the box adds the closing period, see ErrorBoxText).
class TrivixError : public std::exception {
public:
    explicit TrivixError(QString message);
    QString message() const { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// A text that is not a number:
//   ConvertError::NotAFloat(u"abc")   -> "'abc' is not a valid floating point value"
//   ConvertError::NotAnInteger(u"")   -> "'' is not a valid integer value"
class ConvertError : public TrivixError {
public:
    using TrivixError::TrivixError;
    static ConvertError NotAFloat(const QString& text);
    static ConvertError NotAnInteger(const QString& text);
};

class ZeroDivideError : public TrivixError {
public:
    ZeroDivideError();
};

class InvalidOpError : public TrivixError {
public:
    InvalidOpError();
};

class OverflowError : public TrivixError {
public:
    OverflowError();
};

// A failed step on a text file. The code is the system's error number as the file layer maps
// it (3 invalid filename, 5 access denied, ...) or one of the layer's own (100 and above).
class InOutError : public TrivixError {
public:
    explicit InOutError(int code);
    int code() const { return code_; }
    static QString MessageFor(int code);
    // A system error number passed through as it is: always "I/O error %d", also where the
    // number equals one of the listed codes (EIO is 5, yet no "File access denied").
    static InOutError Unlisted(int code);

private:
    InOutError(int code, QString message);
    int code_;
};

// The code an InOutError carries for a system error number:
//   ENOENT, ENOTDIR, ENAMETOOLONG -> 3;  EACCES, EPERM, EISDIR, EROFS, ETXTBSY -> 5;
//   EMFILE, ENFILE -> 4;  ENOSPC, EDQUOT -> 101;  any other -> the number itself.
int InOutCode(int systemError);
// The error of a failed step: the code above, with the message of the table for a mapped number
// and "I/O error %d" for one passed through.
//   ErrorFor(ENOENT) -> code 3, "Invalid filename"     ErrorFor(EIO) -> code 5, "I/O error 5"
InOutError ErrorFor(int systemError);
