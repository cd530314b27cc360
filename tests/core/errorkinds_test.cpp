// The error kinds and their messages.
#include "core/errors.h"

#include <gtest/gtest.h>

namespace {

TEST(Errors, MessagesOfTheArithmeticKinds)
{
    EXPECT_EQ(ZeroDivideError().message(), QStringLiteral("Floating point division by zero"));
    EXPECT_EQ(InvalidOpError().message(), QStringLiteral("Invalid floating point operation"));
    EXPECT_EQ(OverflowError().message(), QStringLiteral("Floating point overflow"));
}

TEST(Errors, ConvertMessagesQuoteTheWholeText)
{
    // The text itself holds "%1" and outer spaces: it must come out neither substituted nor
    // trimmed.
    EXPECT_EQ(ConvertError::NotAFloat(QStringLiteral(" a%1b ")).message(),
              QStringLiteral("' a%1b ' is not a valid floating point value"));
    // A null string is quoted like an empty one, leaving a bare pair of quotes.
    EXPECT_EQ(ConvertError::NotAnInteger(QString()).message(), QStringLiteral("'' is not a valid integer value"));
}

TEST(Errors, InOutMessagesByCode)
{
    // Codes with a text of their own come first; 7, 0 and -1 have none and fall back to "I/O
    // error" with the number, sign included.
    const struct {
        int code;
        const char* message;
    } cases[] = {
        {2, "File not found"},   {3, "Invalid filename"}, {4, "Too many open files"},
        {5, "File access denied"}, {100, "Read beyond end of file"}, {101, "Disk full"},
        {106, "Invalid numeric input"}, {7, "I/O error 7"}, {0, "I/O error 0"}, {-1, "I/O error -1"},
    };
    for (const auto& c : cases) {
        const InOutError error(c.code);
        // The code stays readable from the error even where the message does not show it, as with
        // 2 and "File not found".
        EXPECT_EQ(error.code(), c.code);
        EXPECT_EQ(error.message(), QString::fromUtf8(c.message)) << c.code;
    }
}

}  // namespace
