/*
 * Keeps the sheet's state in plain strings and flags. A changed aa or bb written through
 * writeValue runs ChangeSize, while setText stores the text alone, a difference the constructor
 * relies on.
 */
#include "ops/plainsheet.h"

#include "core/errors.h"
#include "core/numbertext.h"
#include "ops/lineops.h"

#include <algorithm>

PlainSheet::PlainSheet()
{
    // The headers and the hidden cells of the headers' lines say "0" too.
    texts.cells.fill(QStringLiteral("0"));
    // Using setText keeps ChangeSize from running during construction; ResetAll then leaves aa and
    // bb as they are.
    setText(Spin::aa, QStringLiteral("1"));
    setText(Spin::bb, QStringLiteral("1"));
    ResetAll(*this);
}

void PlainSheet::writeValue(Spin field, int value)
{
    // Out-of-range values move to the nearest end: 0 becomes 1 and 12 becomes 8.
    const QString written = FormatCount(std::clamp(value, 1, LastGridLine));
    if (written == texts.spin(field))
        return;
    texts.spin(field) = written;
    if (field != Spin::aa && field != Spin::bb)
        return;
    try {
        ChangeSize();
    } catch (const TrivixError& error) {
        // The new size text stays stored although its size change failed.
        sizeChangeErrors << error.message();
    }
}

QString PlainSheet::factorText(Factor kind, int number) const
{
    return IsFactorField(kind, number) ? texts.factor(kind, number) : QString();
}

void PlainSheet::setFactorText(Factor kind, int number, const QString& text)
{
    if (IsFactorField(kind, number))
        texts.factor(kind, number) = text;
}

void PlainSheet::showFactorField(int row, bool shown)
{
    // The array begins with y2, so row 2 is at index 0 and row 8 at index 6.
    if (IsFactorField(Factor::y, row))
        factorShown[static_cast<std::size_t>(row - 2)] = shown;
}

void PlainSheet::setVisibleSize(int columns, int rows)
{
    visibleColumns = columns;
    visibleRows = rows;
}

void PlainSheet::addAnswerLine()
{
    if (!texts.answer.isEmpty() && !texts.answer.endsWith(QLatin1Char('\n')))
        texts.answer += QStringLiteral("\r\n");
}

void PlainSheet::resize(int columns, int rows)
{
    // These are two separate changes: going from 2 × 2 to 3 × 3 passes through 3 columns and 2
    // rows.
    writeValue(Spin::aa, columns);
    writeValue(Spin::bb, rows);
}
