// Every operation names itself and writes down what it took, as it took it, whoever runs it:
// through the table from operation to function, and again with the same parameters set anew.
#include "ops/operation.h"

#include "tests/ops/opsfixture.h"

#include <vector>

namespace {

using OperationTest = OpsTest;

// The parameters as one line: "SwapRows rows=0 columns=3 lines=1,3 factors=", each factor as
// "NAME=TEXT:VALUE".
QString Said(const OperationParameters& p)
{
    static const char* const Names[] = {"Other",       "Pick",         "Compute",    "PutBack",    "SwapRows",
                                        "SwapColumns", "MultiplyRows", "DivideRows", "CombineRows"};
    QStringList factors;
    for (const FactorUsed& f : p.factors)
        factors << FactorFieldName(f.kind, f.number) + QLatin1Char('=') + f.text + QLatin1Char(':') +
                       RecordingReport::Value(f.value);
    return QString::fromLatin1(Names[static_cast<int>(p.operation)]) +
           QStringLiteral(" rows=%1 columns=%2 lines=%3,%4 factors=").arg(p.rows).arg(p.columns).arg(p.first).arg(p.second) +
           factors.join(QLatin1Char(' '));
}

struct NamedCase {
    Operation operation;
    QString said;
};

// A 3 × 3 matrix with every field set apart from its start, so that each parameter shows where
// it was read.
void Prepare(PlainSheet& sheet)
{
    sheet.resize(3, 3);
    WriteBlock(sheet, "3|1|2/1|2|0/2|0|1");
    sheet.writeValue(Spin::men1, 1);
    sheet.writeValue(Spin::men2, 3);
    sheet.writeValue(Spin::menstolb1, 2);
    sheet.writeValue(Spin::menstolb2, 3);
    sheet.writeValue(Spin::sl1, 3);
    sheet.writeValue(Spin::sl2, 2);
    sheet.setFactorText(Factor::y, 2, QStringLiteral("-0,5"));
    sheet.setFactorText(Factor::y, 3, QStringLiteral("x"));
    sheet.setFactorText(Factor::ym, 1, QStringLiteral("2"));
    sheet.setFactorText(Factor::ym, 3, QStringLiteral("-4"));
    sheet.setFactorText(Factor::ymn, 0, QStringLiteral("0,25"));
}

TEST_F(OperationTest, EachOperationNamesItselfWithWhatItTook)
{
    const std::vector<NamedCase> cases = {
        {Operation::Pick, "Pick rows=3 columns=0 lines=0,0 factors="},
        {Operation::Compute, "Compute rows=3 columns=3 lines=0,0 factors=y2=-0,5:-1/2 y3=x:?"},
        {Operation::PutBack, "PutBack rows=0 columns=0 lines=0,0 factors="},
        {Operation::SwapRows, "SwapRows rows=0 columns=3 lines=1,3 factors="},
        {Operation::SwapColumns, "SwapColumns rows=3 columns=0 lines=2,3 factors="},
        {Operation::MultiplyRows, "MultiplyRows rows=3 columns=3 lines=0,0 factors=ym1=2:2 ym2=1:1 ym3=-4:-4"},
        {Operation::DivideRows, "DivideRows rows=3 columns=3 lines=0,0 factors=ym1=2:2 ym2=1:1 ym3=-4:-4"},
        {Operation::CombineRows, "CombineRows rows=0 columns=3 lines=3,2 factors=ymn=0,25:1/4"},
        {Operation::Other, "Other rows=0 columns=0 lines=0,0 factors="},
    };
    for (const NamedCase& c : cases) {
        SCOPED_TRACE(c.said.toStdString());
        PlainSheet plain;
        Prepare(plain);
        EliminationArrays arrays;
        RecordingReport report;
        try {
            RunOperation(c.operation, plain, arrays, &report);
        } catch (const TrivixError& error) {
            errors << error.message();
        }
        EXPECT_EQ(Said(report.parameters()).toStdString(), c.said.toStdString());
    }
    // Compute stops at y3 = "x", having named its factors first.
    EXPECT_EQ(errors, QStringList{ConvertError::NotAFloat(QStringLiteral("x")).message()});
}

// Pick at a zero pivot does nothing and names no operation; an error before a loop count is read
// leaves it 0, with the lines and factors already written down.
TEST_F(OperationTest, WhatIsNotReadIsNotSaid)
{
    const struct {
        const char* name;
        Operation operation;
        QString columns;
        QString said;
    } cases[] = {
        {"Pick at a zero pivot", Operation::Pick, "3", "Other rows=0 columns=0 lines=0,0 factors="},
        {"combination without a column count", Operation::CombineRows, "", "CombineRows rows=0 columns=0 lines=1,2 factors=ymn=1:1"},
        {"row swap without a column count", Operation::SwapRows, "", "SwapRows rows=0 columns=0 lines=1,2 factors="},
        {"Compute without a column count", Operation::Compute, "", "Compute rows=2 columns=0 lines=0,0 factors=y2=0:0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        start(c.columns, "2", "0|1/1|0");
        EliminationArrays arrays;
        RecordingReport report;
        run([&](Sheet& s) { RunOperation(c.operation, s, arrays, &report); });
        EXPECT_EQ(Said(report.parameters()).toStdString(), c.said.toStdString());
    }
}

// The parameters an operation said, set into a sheet whose fields say otherwise, make the same
// operation take the same parameters and write the same cells.
TEST_F(OperationTest, TheSameParametersSetAnewGiveTheSameStep)
{
    for (const Operation operation : {Operation::SwapRows, Operation::SwapColumns, Operation::MultiplyRows,
                                      Operation::DivideRows, Operation::CombineRows, Operation::Pick}) {
        SCOPED_TRACE(static_cast<int>(operation));
        PlainSheet first;
        Prepare(first);
        EliminationArrays arrays;
        RecordingReport said;
        RunOperation(operation, first, arrays, &said);

        PlainSheet second;
        second.resize(3, 3);
        WriteBlock(second, "3|1|2/1|2|0/2|0|1");
        SetParameters(second, said.parameters());
        RecordingReport again;
        RunOperation(operation, second, arrays, &again);
        EXPECT_EQ(Said(again.parameters()), Said(said.parameters()));
        EXPECT_EQ(second.texts.cells, first.texts.cells);
        EXPECT_EQ(again.writes, said.writes);
    }
}

}  // namespace
