#pragma once

// The operations' tests run them on a plain sheet, with or without a report that gives every
// text its decimal value and writes down what the operation wrote.

#include "core/errors.h"
#include "core/exact.h"
#include "core/numbertext.h"
#include "core/report.h"
#include "ops/plainsheet.h"
#include "tests/support/cellblock.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <ostream>
#include <string>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

[[maybe_unused]] std::string Lines(const QStringList& lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

// Every text read counts at its decimal value, the result array's entries at the value of
// `results`; every write is written down as "c3r2=TEXT:VALUE" (factor fields by name, "?" for
// no exact value).
class RecordingReport : public Report {
public:
    ExactRead cellValue(int, int, const QString& text) const override { return ExactRead::Made(ExactValueOfText(text)); }
    ExactRead factorValue(Factor, int, const QString& text) const override { return ExactRead::Made(ExactValueOfText(text)); }
    ExactRead resultValue(int column, int row) const override { return ExactRead::Kept(results[CellIndex(column, row)]); }
    void cellWritten(int column, int row, const QString& text, std::optional<Rational> value) override
    {
        writes << QStringLiteral("c%1r%2=").arg(column).arg(row) + text + QLatin1Char(':') + Value(value);
    }
    void factorWritten(Factor kind, int number, const QString& text, std::optional<Rational> value) override
    {
        writes << FactorFieldName(kind, number) + QLatin1Char('=') + text + QLatin1Char(':') + Value(value);
    }
    void resultComputed(int column, int row, std::optional<Rational> value) override
    {
        results[CellIndex(column, row)] = value;
        computed << QStringLiteral("c%1r%2:").arg(column).arg(row) + Value(value);
    }

    static QString Value(const std::optional<Rational>& value)
    {
        return value ? QString::fromStdString(value->get_str()) : QStringLiteral("?");
    }

    std::array<std::optional<Rational>, 81> results;
    QStringList writes;
    QStringList computed;
};

class OpsTest : public testing::Test {
protected:
    void SetUp() override
    {
        separator_ = DecimalSeparator();
        SetDecimalSeparator(QLatin1Char(','));
    }
    void TearDown() override { SetDecimalSeparator(separator_); }

    // The size texts as given (without the size change), then the block, hidden cells included.
    void start(const QString& columns, const QString& rows, const QString& block)
    {
        sheet = std::make_unique<PlainSheet>();
        sheet->setText(Spin::aa, columns);
        sheet->setText(Spin::bb, rows);
        WriteBlock(*sheet, block);
    }
    QString read(const QString& shape) const { return ReadBlock(*sheet, shape); }

    // Runs an operation as a handler does: an error ends it and its message is kept.
    template <class Operation>
    void run(Operation operation)
    {
        try {
            operation(*sheet);
        } catch (const TrivixError& error) {
            errors << error.message();
        }
    }

    std::unique_ptr<PlainSheet> sheet = std::make_unique<PlainSheet>();
    QStringList errors;

private:
    QChar separator_;
};

}  // namespace
