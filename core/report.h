#pragma once

// What an operation tells of its work beside the texts it writes: the exact value of every
// text it reads (and of every entry of the result array Put back reads), and every text it
// writes with the exact value that text stands for. The journal implements it; an operation
// run without one computes no exact values.
//
// The operation also names itself and writes down what it took for its work, as it took it
// (OperationParameters), so that whoever follows it reads nothing of the sheet a second time.
//
// After Pick on 3 1 2 / 1 2 0 / 2 0 1 the report has heard
//   factorWritten(y, 2, "-0,333333333333333", -1/3), factorWritten(y, 3, "-0,666666666666667", -2/3)
// and its parameters say {Pick, rows 3}.

#include "core/exact.h"
#include "core/sheet.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

// The operations of the main window that name themselves to their report. Every other change of
// the sheet (typing, pastes, the fish, the oyster, size changes, reset-all, the reset of the
// scale factors, the rewrite of the cells) is Other.
enum class Operation { Other, Pick, Compute, PutBack, SwapRows, SwapColumns, MultiplyRows, DivideRows, CombineRows };

// A factor field an operation uses: its text, and the exact value the report gave for it (none
// where it has none).
struct FactorUsed {
    Factor kind;
    int number;
    QString text;
    std::optional<Rational> value;
};

// What an operation is and what it took, written down by the operation itself as it reads it:
//   Pick           rows (the loop count), once it got past a zero pivot: before that it is Other
//   Compute        rows, columns; factors y2..y_rows
//   PutBack        nothing more
//   SwapRows       first, second (men1, men2); columns, the length of the rows
//   SwapColumns    first, second (menstolb1, menstolb2); rows, the length of the columns
//   MultiplyRows, DivideRows   rows; factors ym1..ym_rows
//   CombineRows    first, the row added (sl1), second, the row it is added to (sl2); factor ymn;
//                  columns
// A loop count is the size text as a count (Sheet::rowCount), 0 until it is read or where the
// text is no count. The factors are written down before the operation reads or writes a cell,
// so an operation that an error ends part way still says which factors it was given.
struct OperationParameters {
    Operation operation = Operation::Other;
    int rows = 0;
    int columns = 0;
    int first = 0;
    int second = 0;
    std::vector<FactorUsed> factors;
};

// The exact value of what an operation read: kept by the report and read in place (valid while
// the operation runs), or made for the text; neither where it has none.
struct ExactRead {
    const Rational* kept = nullptr;
    std::optional<Rational> made;

    const Rational* get() const { return kept != nullptr ? kept : made ? &*made : nullptr; }
    static ExactRead Kept(const std::optional<Rational>& value) { return {value ? &*value : nullptr, std::nullopt}; }
    static ExactRead Made(std::optional<Rational> value) { return {nullptr, std::move(value)}; }
    // The value as one to keep.
    std::optional<Rational> owned() &&
    {
        if (made)
            return std::move(made);
        return kept != nullptr ? std::optional<Rational>(*kept) : std::nullopt;
    }
};

class Report {
public:
    virtual ~Report() = default;

    // The exact value of a text read from a cell or a factor field.
    virtual ExactRead cellValue(int column, int row, const QString& text) const = 0;
    virtual ExactRead factorValue(Factor kind, int number, const QString& text) const = 0;
    // The exact value of an entry of the result array, as the last Compute left it.
    virtual ExactRead resultValue(int column, int row) const = 0;

    // A text written, with its exact value (none where the exact result does not exist, such
    // as a quotient by an exact zero).
    virtual void cellWritten(int column, int row, const QString& text, std::optional<Rational> value) = 0;
    virtual void factorWritten(Factor kind, int number, const QString& text, std::optional<Rational> value) = 0;
    // An entry of the result array computed.
    virtual void resultComputed(int column, int row, std::optional<Rational> value) = 0;
    // What the operation is and what it took, as it has written it down so far.
    const OperationParameters& parameters() const { return parameters_; }
    OperationParameters& parameters() { return parameters_; }

protected:
    Report() = default;
    Report(const Report&) = default;
    Report& operator=(const Report&) = default;

private:
    OperationParameters parameters_;
};
