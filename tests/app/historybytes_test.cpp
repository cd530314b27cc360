// The undo history's budget counts what each of the journal's states holds beyond its
// neighbour: the parts a step leaves alone are shared and counted once.
#include "app/history.h"

#include "tests/support/sheetsteps.h"

#include <gtest/gtest.h>

namespace {

TEST(HistoryBytes, AJournalStateCountsOnlyWhatItDoesNotShare)
{
    const QChar separator = DecimalSeparator();
    SetDecimalSeparator(QLatin1Char(','));
    SheetSteps d({{"3", "1", "2"}, {"1", "2", "0"}, {"2", "0", "1"}});
    d.run(Operation::Pick);
    const auto afterPick = d.book.state();
    d.run(Operation::Compute);  // the answer only: the shadows stay shared
    const auto afterCompute = d.book.state();
    EXPECT_LT(JournalStateBytes(*afterCompute, afterPick.get()), JournalStateBytes(*afterCompute, nullptr));
    d.run(Operation::SwapRows);  // rows 1 and 2 of the shadows are new, the result is shared
    const auto afterSwap = d.book.state();
    EXPECT_GT(JournalStateBytes(*afterSwap, afterCompute.get()), 2 * sizeof(journal::Shadows::Line));
    EXPECT_LT(JournalStateBytes(*afterSwap, afterCompute.get()), 4 * sizeof(journal::Shadows::Line));
    SetDecimalSeparator(separator);
}

}  // namespace
