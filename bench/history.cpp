// What the undo history costs: one Compute of a full 8 × 8 matrix through the button (a step of
// the history: two snapshots and a comparison around it) beside the same Compute run without the
// history, and one snapshot of the workspace alone.
#include "app/tform1.h"
#include "ops/elimination.h"
#include "workspace/errorbox.h"
#include "workspace/history.h"
#include "workspace/numbertext.h"
#include "workspace/workspace.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<TForm1> FullWindow()
{
    auto form = std::make_unique<TForm1>();
    form->show();
    Workspace& ws = form->workspace();
    Workspace::writeValue(form->aa, 8);
    Workspace::writeValue(form->bb, 8);
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c)
            ws.setCell(c, r, FormatNumber(c == r ? 40.25L : static_cast<long double>((c * 7 + r * 3) % 11) - 5.5L));
    form->Button9->click();
    return form;
}

void BM_ComputeWithHistory(benchmark::State& state)
{
    const auto form = FullWindow();
    for (auto _ : state)
        form->Button1->click();
}
BENCHMARK(BM_ComputeWithHistory)->Unit(benchmark::kMicrosecond);

void BM_ComputeWithoutHistory(benchmark::State& state)
{
    const auto form = FullWindow();
    EliminationArrays arrays;
    for (auto _ : state)
        Guarded([&] { ComputeStep(form->workspace(), arrays); });
}
BENCHMARK(BM_ComputeWithoutHistory)->Unit(benchmark::kMicrosecond);

void BM_Snapshot(benchmark::State& state)
{
    const auto form = FullWindow();
    form->Button1->click();
    for (auto _ : state)
        benchmark::DoNotOptimize(CaptureState(form->workspace()));
}
BENCHMARK(BM_Snapshot)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char* argv[])
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    SetDecimalSeparator(QLatin1Char(','));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
