/*
 * Plays a session of the main window on a SheetTexts and reports each step to the journal as a
 * pair of sheets, before and after. The constructor sets the starting texts and already sends two
 * untagged steps, the size and the cells; after that a test mixes edits, resizes and operations.
 * Numbers pass from one operation to the next as formatted texts, except the result of Compute,
 * which PutBack reads, so Compute has to run first. Factor and spin changes are written straight
 * into the sheet and reach the journal with the next step.
 */
#pragma once

// The main window's texts and the program's operations played on them (15-digit number text,
// extended arithmetic, an error ending an operation where it arises), so that tests of the
// journal can feed it the steps it sees in the program without the window.

#include "journal/journal.h"
#include "core/errors.h"
#include "core/numbertext.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

// Failures show the texts themselves.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using journal::Journal;
using journal::Operation;
using journal::Rational;

QString Text(const char* s) { return QString::fromUtf8(s); }

// The main window's texts and the program's operations on them, enough to drive the journal.
class Desk {
public:
    // The rows must not be empty, and the first one sets the number of columns. All texts are
    // filled in before resize, because that call already shows the sheet to the journal.
    Desk(const std::vector<std::vector<const char*>>& rows)
    {
        for (auto& cell : sheet.cells)
            cell = QStringLiteral("0");
        sheet.spinTexts = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"),
                       QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("2")};
        for (int i = 0; i < 7; ++i)
            sheet.factorTexts[static_cast<std::size_t>(i)] = QStringLiteral("0");
        for (int i = 7; i < 16; ++i)
            sheet.factorTexts[static_cast<std::size_t>(i)] = QStringLiteral("1");
        resize(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
        other([&](SheetTexts& s) {
            for (std::size_t r = 0; r < rows.size(); ++r)
                for (std::size_t c = 0; c < rows[r].size(); ++c)
                    set(s, static_cast<int>(c) + 1, static_cast<int>(r) + 1, Text(rows[r][c]));
        });
    }

    // Cells lie column by column, nine to a column, and are counted from 1: column 2, row 3 is
    // index 2 * 9 + 3 = 21. The accessor in play uses the same formula.
    static void set(SheetTexts& s, int c, int r, const QString& text) { s.cells[static_cast<std::size_t>(c * 9 + r)] = text; }
    const QString& cell(int c, int r) const { return sheet.cell(c, r); }
    int rows() const { return SpinValue(sheet.spin(Spin::bb)); }
    int columns() const { return SpinValue(sheet.spin(Spin::aa)); }

    // An untagged step: typing, a paste, a fish, the oyster.
    template <class Change>
    void other(Change change)
    {
        // The change works on a copy, because the journal needs the old and the new sheet side by
        // side; the copy replaces the sheet only afterwards.
        SheetTexts after = sheet;
        change(after);
        book.observe(Operation::Other, sheet, after, true);
        sheet = after;
    }
    void edit(int c, int r, const char* text) { other([&](SheetTexts& s) { set(s, c, r, Text(text)); }); }
    void factor(int index, const char* text) { sheet.factorTexts[static_cast<std::size_t>(index)] = Text(text); }
    // Unlike resize, this leaves the cells alone even when a size is changed.
    void spin(Spin which, int value) { sheet.spin(which) = FormatCount(value); }
    // A size change by the user: both sizes, the visible matrix "0".
    void resize(int columns, int rows)
    {
        // The sizes come first because clearVisible reads them from the same sheet. Cells outside
        // the new size keep their texts.
        other([&](SheetTexts& s) {
            s.spin(Spin::aa) = FormatCount(columns);
            s.spin(Spin::bb) = FormatCount(rows);
            clearVisible(s);
        });
    }

    // Runs an operation on the texts; an error ends it where it arises, as in the program.
    void run(Operation op)
    {
        SheetTexts after = sheet;
        bool completed = true;
        try {
            play(op, after);
        } catch (const TrivixError&) {
            // What was written before the error stays in the copy and becomes the new sheet: a
            // zero divisor in row 2 leaves row 1 divided.
            completed = false;
        }
        book.observe(op, sheet, after, completed);
        sheet = after;
    }

    SheetTexts sheet;
    Journal book;
    // Indexed by column, then row, from 1. Holds the unrounded values of the last Compute between
    // runs; the journal is not given it.
    double result[9][9] = {};

private:
    static void clearVisible(SheetTexts& s)
    {
        const int columns = SpinValue(s.spin(Spin::aa));
        const int rows = SpinValue(s.spin(Spin::bb));
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= columns; ++c)
                set(s, c, r, QStringLiteral("0"));
    }
    static long double N(const QString& t) { return ParseNumber(t); }
    static double D(long double v)
    {
        // Written as a negation so that NaN, which fails every comparison, is refused as well as
        // values of 1e308 and above in magnitude.
        if (!(std::fabs(v) < 1e308L))
            throw OverflowError();
        return static_cast<double>(v);
    }
    static long double Div(long double a, long double b)
    {
        if (b == 0)
            throw ZeroDivideError();
        return a / b;
    }

    void play(Operation op, SheetTexts& s)
    {
        // Capped at 8 because the work arrays have nine places and index 0 is not used.
        const int rows = std::min(ParseCount(s.spin(Spin::bb)), 8);
        const int columns = std::min(ParseCount(s.spin(Spin::aa)), 8);
        const auto y = [&](int k) -> QString& { return s.factorTexts[static_cast<std::size_t>(FactorIndex(Factor::y, k))]; };
        const auto ym = [&](int k) -> QString& { return s.factorTexts[static_cast<std::size_t>(FactorIndex(Factor::ym, k))]; };
        const auto at = [&](int c, int r) -> QString& { return s.cells[static_cast<std::size_t>(c * 9 + r)]; };
        switch (op) {
        case Operation::Pick:
            // A zero in the corner ends the operation without a change, and it still counts as
            // completed.
            if (N(at(1, 1)) == 0)
                return;
            // The factor makes the first column vanish in Compute: with 2 in the corner and 6
            // below, it is -3, and 2 * -3 + 6 = 0.
            for (int k = 2; k <= rows; ++k)
                y(k) = FormatNumber(-N(at(1, k)) / N(at(1, 1)));
            return;
        case Operation::Compute: {
            // Cleared before any number is read, so an error leaves an empty answer rather than
            // the previous one.
            s.answer.clear();
            double source[9][9] = {}, factors[9] = {};
            for (int r = 1; r <= rows; ++r)
                for (int c = 1; c <= columns; ++c)
                    source[c][r] = D(N(at(c, r)));
            for (int r = 2; r <= rows; ++r)
                factors[r] = D(N(y(r)));
            for (int c = 1; c <= columns; ++c)
                result[c][1] = source[c][1];
            for (int r = 2; r <= rows; ++r)
                for (int c = 1; c <= columns; ++c)
                    result[c][r] = D(static_cast<long double>(source[c][1]) * factors[r] + source[c][r]);
            // Only the text is rounded to thousandths. A row of 1 and 2 gives "+", a line break
            // and "1 | 2 | ".
            s.answer = QStringLiteral("+");
            for (int r = 1; r <= rows; ++r) {
                s.answer += QStringLiteral("\r\n");
                for (int c = 1; c <= columns; ++c)
                    s.answer += FormatNumber(RoundToThousandths(result[c][r])) + QStringLiteral(" | ");
            }
            return;
        }
        case Operation::PutBack: {
            const int c0 = SpinValue(s.spin(Spin::aa));
            const int r0 = SpinValue(s.spin(Spin::bb));
            // Each size shrinks on its own and stops at 1. The first clearing still covers the old
            // number of rows, the second the new one.
            if (c0 > 1) {
                s.spin(Spin::aa) = FormatCount(c0 - 1);
                clearVisible(s);
            }
            if (r0 > 1) {
                s.spin(Spin::bb) = FormatCount(r0 - 1);
                clearVisible(s);
            }
            // The spins are read again for the reduced size, and the offset of one drops the first
            // row and column of the result.
            for (int r = 1; r <= SpinValue(s.spin(Spin::bb)); ++r)
                for (int c = 1; c <= SpinValue(s.spin(Spin::aa)); ++c)
                    at(c, r) = FormatNumber(result[c + 1][r + 1]);
            return;
        }
        case Operation::SwapRows:
        case Operation::SwapColumns: {
            const bool byRow = op == Operation::SwapRows;
            const int first = SpinValue(s.spin(byRow ? Spin::men1 : Spin::menstolb1));
            const int second = SpinValue(s.spin(byRow ? Spin::men2 : Spin::menstolb2));
            const int count = byRow ? columns : rows;
            const auto ref = [&](int line, int i) -> QString& { return byRow ? at(i, line) : at(line, i); };
            double line[9] = {};
            // The first line is read completely before anything is written, so an error here
            // leaves the cells and the sign as they were.
            for (int i = 1; i <= count; ++i)
                line[i] = D(N(ref(first, i)));
            s.sign = !s.sign;
            for (int i = 1; i <= count; ++i)
                ref(first, i) = ref(second, i);
            // The first line returns from numbers and the second was copied as text, so "007"
            // becomes "7" only when it stood in the first.
            for (int i = 1; i <= count; ++i)
                ref(second, i) = FormatNumber(line[i]);
            return;
        }
        case Operation::MultiplyRows:
        case Operation::DivideRows:
            for (int r = 1; r <= rows; ++r)
                for (int c = 1; c <= columns; ++c) {
                    const long double x = N(at(c, r));
                    const long double f = N(ym(r));
                    at(c, r) = FormatNumber(op == Operation::MultiplyRows ? x * f : Div(x, f));
                }
            return;
        case Operation::CombineRows: {
            const int source = SpinValue(s.spin(Spin::sl1));
            const int target = SpinValue(s.spin(Spin::sl2));
            for (int c = 1; c <= columns; ++c) {
                // All three texts are read again for each column, so an error keeps the columns
                // already combined. With 5 in the target, 2 in the source and a factor of -2, the
                // target becomes 1.
                const long double t = N(at(c, target));
                const long double v = N(at(c, source));
                const long double f = N(s.factorTexts[FactorIndex(Factor::ymn)]);
                at(c, target) = FormatNumber(t + v * f);
            }
            return;
        }
        case Operation::Other:
            return;
        }
    }
};

}  // namespace
