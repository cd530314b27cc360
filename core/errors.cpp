/*
 * Builds the errors' message texts and turns system error numbers into the codes an InOutError
 * carries. Each text is looked up through Qt's translation when the error is constructed, so a
 * translator installed later does not change an existing error. For a failed file step, ErrorFor
 * gets the code from InOutCode and from it picks either the table text of MessageFor or the plain
 * numbered one.
 */
#include "core/errors.h"

#include <QCoreApplication>

#include <cerrno>

// The messages are written in English, the language they are shown in where no translation
// says otherwise.
TrivixError::TrivixError(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}

ConvertError ConvertError::NotAFloat(const QString& text)
{
    return ConvertError(QCoreApplication::translate("TrivixError", "'%1' is not a valid floating point value").arg(text));
}

ConvertError ConvertError::NotAnInteger(const QString& text)
{
    return ConvertError(QCoreApplication::translate("TrivixError", "'%1' is not a valid integer value").arg(text));
}

ZeroDivideError::ZeroDivideError() : TrivixError(QCoreApplication::translate("TrivixError", "Floating point division by zero")) {}

InvalidOpError::InvalidOpError() : TrivixError(QCoreApplication::translate("TrivixError", "Invalid floating point operation")) {}

OverflowError::OverflowError() : TrivixError(QCoreApplication::translate("TrivixError", "Floating point overflow")) {}

InOutError::InOutError(int code) : TrivixError(MessageFor(code)), code_(code) {}

InOutError::InOutError(int code, QString message) : TrivixError(std::move(message)), code_(code) {}

InOutError InOutError::Unlisted(int code) { return InOutError(code, QCoreApplication::translate("TrivixError", "I/O error %1").arg(code)); }

// Expects codes already mapped by InOutCode, not raw system numbers: a raw EIO, 5, would read as
// access denied here.
QString InOutError::MessageFor(int code)
{
    switch (code) {
    case 2: return QCoreApplication::translate("TrivixError", "File not found");
    case 3: return QCoreApplication::translate("TrivixError", "Invalid filename");
    case 4: return QCoreApplication::translate("TrivixError", "Too many open files");
    case 5: return QCoreApplication::translate("TrivixError", "File access denied");
    case 100: return QCoreApplication::translate("TrivixError", "Read beyond end of file");
    case 101: return QCoreApplication::translate("TrivixError", "Disk full");
    case 106: return QCoreApplication::translate("TrivixError", "Invalid numeric input");
    default: return QCoreApplication::translate("TrivixError", "I/O error %1").arg(code);
    }
}

InOutError ErrorFor(int systemError)
{
    const int code = InOutCode(systemError);
    // An unchanged number means InOutCode had no case for it. ENOSPC, 28 on Linux, becomes 101 and
    // gets the table text; a case that mapped a number to itself would lose that text.
    return code == systemError ? InOutError::Unlisted(code) : InOutError(code);
}

int InOutCode(int systemError)
{
    switch (systemError) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
        return 3;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        return 5;
    case EMFILE:
    case ENFILE:
        return 4;
    case ENOSPC:
#if defined(EDQUOT) && EDQUOT != ENOSPC
    // Where both names share one number, a second label would be a duplicate case and not compile.
    case EDQUOT:
#endif
        return 101;
    default:
        return systemError;
    }
}
