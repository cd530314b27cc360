#pragma once

// What the operations compute with, internal to them: a number as both of its kinds at once,
// the extended value the program writes as number text and the exact value the journal keeps,
// and an operation's reads and writes through the sheet and its report. Each formula of an
// operation is written once over Number, so the texts and the exact values come from the same
// expression and the same order of reads; where the extended side raises an error, the exact
// side stops with it.
//   Mul({0,5; 1/2}, {3; 3}) -> {1,5; 3/2}     Div({1; 1}, {1E-20; 0}) -> {1E20; none}

#include "core/checked.h"
#include "core/exact.h"
#include "core/numbertext.h"
#include "core/report.h"
#include "core/sheet.h"

#include <optional>
#include <utility>

struct Number {
    Extended approx = 0;
    std::optional<Rational> exact;  // none where unknown, or when no report asks for it
};

inline Number Neg(const Number& a)
{
    return {checked::Neg(a.approx), a.exact ? std::optional<Rational>(Rational(-*a.exact)) : std::nullopt};
}

inline Number Add(const Number& a, const Number& b)
{
    const Extended approx = checked::Add(a.approx, b.approx);
    return {approx, a.exact && b.exact ? std::optional<Rational>(Rational(*a.exact + *b.exact)) : std::nullopt};
}

inline Number Mul(const Number& a, const Number& b)
{
    const Extended approx = checked::Mul(a.approx, b.approx);
    return {approx, a.exact && b.exact ? std::optional<Rational>(Rational(*a.exact * *b.exact)) : std::nullopt};
}

inline Number Div(const Number& a, const Number& b)
{
    const Extended approx = checked::Div(a.approx, b.approx);
    if (!a.exact || !b.exact || sgn(*b.exact) == 0)
        return {approx, std::nullopt};
    return {approx, Rational(*a.exact / *b.exact)};
}

// Stored into a double, as the program's arrays keep it; the exact value is what was computed.
inline Number ToDouble(Number a)
{
    a.approx = checked::ToDouble(a.approx);
    return a;
}

// An operation's view of the sheet: every read gives a text's two values, every write goes to
// the sheet as number text and to the report with its exact value.
class Operands {
public:
    Operands(Sheet& on, Report* report) : sheet(on), report_(report) {}

    Number cell(int column, int row) const
    {
        const QString text = sheet.cell(column, row);
        Number n{ParseNumber(text), std::nullopt};
        if (report_ != nullptr)
            n.exact = report_->cellValue(column, row, text);
        return n;
    }
    Number factor(Factor kind, int number = 0) const
    {
        const QString text = sheet.factorText(kind, number);
        Number n{ParseNumber(text), std::nullopt};
        if (report_ != nullptr)
            n.exact = report_->factorValue(kind, number, text);
        return n;
    }
    // An entry of the result array, whose extended value the program's array holds.
    Number result(int column, int row, double value) const
    {
        return {value, report_ != nullptr ? report_->resultValue(column, row) : std::nullopt};
    }

    void setCell(int column, int row, Number n) { setCellText(column, row, FormatNumber(n.approx), std::move(n.exact)); }
    // A text moved as it is, with the exact value it had where it was read.
    void setCellText(int column, int row, const QString& text, std::optional<Rational> exact)
    {
        sheet.setCell(column, row, text);
        if (report_ != nullptr)
            report_->cellWritten(column, row, text, std::move(exact));
    }
    void setFactor(Factor kind, int number, Number n)
    {
        setFactorText(kind, number, FormatNumber(n.approx), std::move(n.exact));
    }
    void setFactorText(Factor kind, int number, const QString& text, std::optional<Rational> exact)
    {
        sheet.setFactorText(kind, number, text);
        if (report_ != nullptr)
            report_->factorWritten(kind, number, text, std::move(exact));
    }
    void computed(int column, int row, Number n)
    {
        if (report_ != nullptr)
            report_->resultComputed(column, row, std::move(n.exact));
    }
    void started()
    {
        if (report_ != nullptr)
            report_->started();
    }
    // The text of a cell with its exact value, for a text that is moved, not converted.
    std::optional<Rational> exactOf(int column, int row, const QString& text) const
    {
        return report_ != nullptr ? report_->cellValue(column, row, text) : std::nullopt;
    }

    Sheet& sheet;

private:
    Report* report_;
};
