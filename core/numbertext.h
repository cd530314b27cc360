#pragma once

// Number text in the user's number format, with one decimal separator shared by parsing and
// formatting and no thousands separator. With "," as the separator:
//   ParseNumber("  -1,5e3  ") -> -1500        ParseNumber("1.5")  -> ConvertError
//   FormatNumber(1.0L / 3)    -> "0,333333333333333"
//   FormatNumber(1.5e-7L)     -> "1,5E-7"     FormatNumber(1e15L) -> "1E15"
//   ParseCount(" 7") -> 7     ParseCount("$1F") -> 31     ParseCount("7 ") -> ConvertError
//   RoundToThousandths(0.0625) -> 0.062 (ties to even)    RoundToThousandths(1e16) -> InvalidOpError

#include <QChar>
#include <QString>

#include <cstdint>
#include <optional>

// Accepts blanks, a sign, digits with at most one decimal separator and an exponent whose digits
// are taken while it is below 500; raises ConvertError for anything else or a value beyond the
// extended range. The result is the extended value nearest to the number written, ties to even,
// however many digits the text has.
long double ParseNumber(const QString& text);
// The same without the error: none where ParseNumber raises ConvertError.
std::optional<long double> TryParseNumber(const QString& text);

// A number text as ParseNumber reads it: ±D × 10^power, D the text's significant digits (from
// its first nonzero digit to its last, `significant` of them; none for zero), and the extended
// value ParseNumber returns. The digits lie in text[digitsBegin, digitsEnd), the separator
// perhaps among them. None for a text that ParseNumber rejects.
//   " -1,50e3 " -> negative, significant 2 ("15"), power 2, value -1500
struct ScannedNumber {
    bool negative = false;
    std::int64_t significant = 0;
    std::int64_t power = 0;
    long double value = 0;
    qsizetype digitsBegin = 0;
    qsizetype digitsEnd = 0;
    bool beyondRange = false;  // its magnitude is beyond the extended range; value is an infinity
};
std::optional<ScannedNumber> ScanNumber(const QString& text);
// The same, also for a text of the grammar whose magnitude is beyond the extended range (the
// parts of a fraction, whose value alone must lie in it): "1e4932" -> beyondRange, value +inf.
std::optional<ScannedNumber> ScanNumberOfAnyMagnitude(const QString& text);

// The general format with 15 significant digits, cut from the 18-digit integer nearest to the
// exact value (ties to even); never fails. Values below the normal range give "0"; a NaN or an
// infinity, which checked arithmetic never yields, gives "NAN", "INF" or "-INF".
QString FormatNumber(long double value);
// The same for a magnitude 10^(decimals - 1) <= x < 10^decimals whose 18-digit integer nearest to
// x·10^(18 - decimals) is `eighteen` (10^17 <= eighteen <= 10^18): FormatNumber's text of x, or
// of -x for `negative`, for an exponent of any size.
QString FormatEighteenDigits(bool negative, std::uint64_t eighteen, std::int64_t decimals);

// A 32-bit signed integer, decimal or hexadecimal ("$", "x", "0x"); raises ConvertError.
qint32 ParseCount(const QString& text);
std::optional<qint32> TryParseCount(const QString& text);  // none where ParseCount raises ConvertError

QString FormatCount(qint32 value);

// value × 1000 to the nearest integer (ties to even), divided by 1000; raises InvalidOpError
// when the integer does not fit 64 signed bits.
long double RoundToThousandths(double value);

QChar DecimalSeparator();
void SetDecimalSeparator(QChar separator);

// Takes the separator from the system locale: the first character of its decimal point, or "."
// when it has none. Called at start-up and again on every locale change.
void ReadDecimalSeparatorFromLocale();
