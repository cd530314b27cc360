/*
 * Maps an operation's name to its function and fills the fields that function reads. SetParameters
 * has to come before RunOperation, since the operations take their lines and factors from the
 * sheet, not from the parameters.
 */
#include "ops/operation.h"

#include "ops/lineops.h"

void RunOperation(Operation operation, Sheet& sheet, EliminationArrays& arrays, Report* report)
{
    switch (operation) {
    case Operation::Pick:
        PickFactors(sheet, report);
        return;
    case Operation::Compute:
        ComputeStep(sheet, arrays, report);
        return;
    case Operation::PutBack:
        PutBackResult(sheet, arrays, report);
        return;
    case Operation::SwapRows:
        SwapRows(sheet, report);
        return;
    case Operation::SwapColumns:
        SwapColumns(sheet, report);
        return;
    case Operation::MultiplyRows:
        MultiplyRows(sheet, report);
        return;
    case Operation::DivideRows:
        DivideRows(sheet, report);
        return;
    case Operation::CombineRows:
        CombineRows(sheet, report);
        return;
    case Operation::Other:
        return;
    }
}

void SetParameters(Sheet& sheet, const OperationParameters& parameters)
{
    const auto lines = [&](Spin first, Spin second) {
        sheet.writeValue(first, parameters.first);
        sheet.writeValue(second, parameters.second);
    };
    switch (parameters.operation) {
    case Operation::SwapRows:
        lines(Spin::men1, Spin::men2);
        break;
    case Operation::SwapColumns:
        lines(Spin::menstolb1, Spin::menstolb2);
        break;
    case Operation::CombineRows:
        lines(Spin::sl1, Spin::sl2);
        break;
    // The remaining operations read no line numbers, so first and second are ignored for them.
    default:
        break;
    }
    // Done whatever the operation is, and with the recorded text rather than its value, so that
    // the operation converts the same text again.
    for (const FactorUsed& factor : parameters.factors)
        sheet.setFactorText(factor.kind, factor.number, factor.text);
}
