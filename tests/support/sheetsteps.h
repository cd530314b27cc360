#pragma once

// The program's own operations on a plain sheet, with a journal that sees every step as the main
// window's history shows it: the texts before and after, whether it ran to its end, and what the
// operation reported (which operation it is among it). Links the operations and the journal alone.

#include "core/errors.h"
#include "core/numbertext.h"
#include "journal/journal.h"
#include "ops/elimination.h"
#include "ops/lineops.h"
#include "ops/operation.h"
#include "ops/plainsheet.h"

#include <QString>

#include <functional>
#include <ostream>
#include <random>
#include <vector>

// Failures show the texts themselves.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using journal::Journal;
using journal::Operation;
using journal::Rational;

QString Text(const char* s) { return QString::fromUtf8(s); }

// A plain sheet with a journal following it, the matrix typed in at the start.
class SheetSteps {
public:
    explicit SheetSteps(const std::vector<std::vector<const char*>>& rows)
    {
        resize(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
        other([&](SheetTexts& s) {
            for (std::size_t r = 0; r < rows.size(); ++r)
                for (std::size_t c = 0; c < rows[r].size(); ++c)
                    set(s, static_cast<int>(c) + 1, static_cast<int>(r) + 1, Text(rows[r][c]));
        });
    }

    static void set(SheetTexts& s, int c, int r, const QString& text) { s.cell(c, r) = text; }
    const QString& cell(int c, int r) const { return sheet.cell(c, r); }
    int rows() const { return SpinValue(sheet.spin(Spin::bb)); }
    int columns() const { return SpinValue(sheet.spin(Spin::aa)); }

    // An untagged step: typing, a paste, a fish, the oyster.
    template <class Change>
    void other(Change change)
    {
        const SheetTexts before = sheet;
        change(sheet);
        book.observe(before, sheet, true);
    }
    void edit(int c, int r, const char* text) { other([&](SheetTexts& s) { set(s, c, r, Text(text)); }); }
    // A text typed into a field, seen by the journal with the next step.
    void factor(std::size_t index, const char* text) { sheet.factorTexts[index] = Text(text); }
    void spin(Spin which, int value) { sheet.spin(which) = FormatCount(value); }
    // A size change by the user, one step: both sizes, each real change clearing the visible
    // matrix.
    void resize(int columns, int rows)
    {
        other([&](SheetTexts&) { plain.resize(columns, rows); });
    }

    // Runs the program's operation; an error ends it where it arises, as in the program.
    // `seen` is shown the operation's report before the journal takes it over.
    void run(Operation op, const std::function<void(const journal::StepReport&)>& seen = {})
    {
        const SheetTexts before = sheet;
        journal::StepReport report(book.state());
        bool completed = true;
        try {
            RunOperation(op, plain, arrays, &report);
        } catch (const TrivixError&) {
            completed = false;
        }
        lastCompleted = completed;
        if (seen)
            seen(report);
        book.observe(before, sheet, completed, &report);
    }
    // Whether the last operation run ran to its end.
    bool lastCompleted = true;

    // Swaps a row whose first entry is not zero up to row 1 (if it is not there), then runs Pick
    // and Compute; false, running nothing, when the first column holds only zeros.
    bool pivotPickCompute()
    {
        int pivot = 1;
        while (pivot <= rows() && book.cellValue(1, pivot, cell(1, pivot)).value_or(0) == 0)
            ++pivot;
        if (pivot > rows())
            return false;
        if (pivot != 1) {
            spin(Spin::men1, 1);
            spin(Spin::men2, pivot);
            run(Operation::SwapRows);
        }
        run(Operation::Pick);
        run(Operation::Compute);
        return true;
    }

    // One 8 × 8 cycle: a random matrix of whole numbers 0..98 (as the oyster draws), Pick,
    // Compute, Put back.
    void randomCycle8x8(std::mt19937& generator)
    {
        std::uniform_int_distribution<int> draw(0, 98);
        resize(8, 8);
        other([&](SheetTexts& s) {
            for (int r = 1; r <= 8; ++r)
                for (int c = 1; c <= 8; ++c)
                    set(s, c, r, FormatCount(draw(generator)));
        });
        for (Operation op : {Operation::Pick, Operation::Compute, Operation::PutBack})
            run(op);
    }

    PlainSheet plain;
    SheetTexts& sheet = plain.texts;
    EliminationArrays arrays;
    Journal book;
};

}  // namespace
