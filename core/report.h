#pragma once

// What an operation tells of its work beside the texts it writes: the exact value of every
// text it reads (and of every entry of the result array Put back reads), and every text it
// writes with the exact value that text stands for. The journal implements it; an operation
// run without one computes no exact values.
//
// After Pick on 3 1 2 / 1 2 0 / 2 0 1 the report has heard
//   factorWritten(y, 2, "-0,333333333333333", -1/3), factorWritten(y, 3, "-0,666666666666667", -2/3)

#include "core/exact.h"
#include "core/sheet.h"

#include <QString>

#include <optional>

class Report {
public:
    virtual ~Report() = default;

    // The exact value of a text read from a cell or a factor field (none where it has none).
    virtual std::optional<Rational> cellValue(int column, int row, const QString& text) const = 0;
    virtual std::optional<Rational> factorValue(Factor kind, int number, const QString& text) const = 0;
    // The exact value of an entry of the result array, as the last Compute left it.
    virtual std::optional<Rational> resultValue(int column, int row) const = 0;

    // A text written, with its exact value (none where the exact result does not exist, such
    // as a quotient by an exact zero).
    virtual void cellWritten(int column, int row, const QString& text, std::optional<Rational> value) = 0;
    virtual void factorWritten(Factor kind, int number, const QString& text, std::optional<Rational> value) = 0;
    // An entry of the result array computed.
    virtual void resultComputed(int column, int row, std::optional<Rational> value) = 0;
    // An operation that may stop before it does anything (Pick at a zero pivot) got past that.
    virtual void started() = 0;

protected:
    Report() = default;
    Report(const Report&) = default;
    Report& operator=(const Report&) = default;
};
