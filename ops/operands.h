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

// The exact value of a number read is read in place where the report keeps it.
struct Number {
    Extended approx = 0;
    ExactRead exact;  // none where unknown, or when no report asks for it
};

inline Number Neg(const Number& a)
{
    const Rational* q = a.exact.get();
    return {checked::Neg(a.approx), ExactRead::Made(q ? std::optional<Rational>(Rational(-*q)) : std::nullopt)};
}

inline Number Add(const Number& a, const Number& b)
{
    const Extended approx = checked::Add(a.approx, b.approx);
    const Rational* p = a.exact.get();
    const Rational* q = b.exact.get();
    return {approx, ExactRead::Made(p && q ? std::optional<Rational>(Rational(*p + *q)) : std::nullopt)};
}

inline Number Mul(const Number& a, const Number& b)
{
    const Extended approx = checked::Mul(a.approx, b.approx);
    const Rational* p = a.exact.get();
    const Rational* q = b.exact.get();
    return {approx, ExactRead::Made(p && q ? std::optional<Rational>(Rational(*p * *q)) : std::nullopt)};
}

inline Number Div(const Number& a, const Number& b)
{
    const Extended approx = checked::Div(a.approx, b.approx);
    const Rational* p = a.exact.get();
    const Rational* q = b.exact.get();
    if (!p || !q || sgn(*q) == 0)
        return {approx, {}};
    return {approx, ExactRead::Made(Rational(*p / *q))};
}

// The text an operation writes for a number: while exact fractions are on, its exact value where
// it has one (FormatExact), else the number text of its extended value (FormatNumber).
inline QString NumberText(const Number& n)
{
    const Rational* exact = n.exact.get();
    return ExactFractionsOn() && exact != nullptr ? FormatExact(*exact) : FormatNumber(n.approx);
}

// A text read as a number: ParseNumber's value and the exact value the report gave; while exact
// fractions are on, a fraction is read too, and a text the report knows nothing of has its own
// exact value.
inline Number ReadNumber(const QString& text, ExactRead reported)
{
    if (!ExactFractionsOn())
        return {ParseNumber(text), std::move(reported)};
    ExactText read = ReadExactText(text);
    if (reported.get() != nullptr)
        return {read.approx, std::move(reported)};
    return {read.approx, ExactRead::Made(std::move(read.exact))};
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
        return ReadNumber(text, report_ != nullptr ? report_->cellValue(column, row, text) : ExactRead());
    }
    Number factor(Factor kind, int number = 0) const
    {
        const QString text = sheet.factorText(kind, number);
        return ReadNumber(text, report_ != nullptr ? report_->factorValue(kind, number, text) : ExactRead());
    }
    // An entry of the result array, whose extended value the program's array holds.
    Number result(int column, int row, double value) const
    {
        return {value, report_ != nullptr ? report_->resultValue(column, row) : ExactRead()};
    }

    void setCell(int column, int row, Number n)
    {
        const QString text = NumberText(n);
        setCellText(column, row, text, std::move(n.exact).owned());
    }
    // A text moved as it is, with the exact value it had where it was read.
    void setCellText(int column, int row, const QString& text, std::optional<Rational> exact)
    {
        sheet.setCell(column, row, text);
        if (report_ != nullptr)
            report_->cellWritten(column, row, text, std::move(exact));
    }
    void setFactor(Factor kind, int number, Number n)
    {
        const QString text = NumberText(n);
        setFactorText(kind, number, text, std::move(n.exact).owned());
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
            report_->resultComputed(column, row, std::move(n.exact).owned());
    }
    // The operation names itself (see OperationParameters).
    void names(Operation operation)
    {
        if (report_ != nullptr)
            report_->parameters().operation = operation;
    }
    // The loop counts, read from the sheet and written down as read.
    int rowCount()
    {
        const int rows = sheet.rowCount();
        if (report_ != nullptr)
            report_->parameters().rows = rows;
        return rows;
    }
    int columnCount()
    {
        const int columns = sheet.columnCount();
        if (report_ != nullptr)
            report_->parameters().columns = columns;
        return columns;
    }
    // The two lines an operation works on, written down.
    void lines(int first, int second)
    {
        if (report_ != nullptr) {
            report_->parameters().first = first;
            report_->parameters().second = second;
        }
    }
    // A factor field the operation is going to use, written down with the exact value of its text.
    void uses(Factor kind, int number = 0)
    {
        if (report_ == nullptr)
            return;
        const QString text = sheet.factorText(kind, number);
        std::optional<Rational> value = report_->factorValue(kind, number, text).owned();
        report_->parameters().factors.push_back({kind, number, text, std::move(value)});
    }
    // The text of a cell with its exact value, for a text that is moved, not converted.
    std::optional<Rational> exactOf(int column, int row, const QString& text) const
    {
        return report_ != nullptr ? report_->cellValue(column, row, text).owned() : std::nullopt;
    }

    Sheet& sheet;

private:
    Report* report_;
};
