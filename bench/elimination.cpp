// The elimination step through the main window's buttons, offscreen: one Compute of a full
// 8 × 8 matrix, a whole Pick + Compute + Put back cycle, and the reduction from 8 × 8 to 1 × 1.
// Beside them, what the undo history costs: the same Compute run without the history around it
// (the button makes it a step: two snapshots and a comparison), and one snapshot alone.
#include "app/tform1.h"
#include "ops/elimination.h"
#include "workspace/errorbox.h"
#include "app/history.h"
#include "core/numbertext.h"
#include "workspace/spinfield.h"
#include "workspace/workspace.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Diagonally dominant, so that no pivot becomes zero on the way down to 1 × 1.
void EnterFullMatrix(TForm1& form)
{
    Workspace& ws = form.workspace();
    form.aa->setValue(8);
    form.bb->setValue(8);
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c) {
            const long double entry = c == r ? 40.25L : static_cast<long double>((c * 7 + r * 3) % 11) - 5.5L;
            ws.setCell(c, r, FormatNumber(entry));
        }
}

struct Window {
    Window()
    {
        SetErrorPresenter([](const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
        form = std::make_unique<TForm1>();
        form->show();
    }
    std::unique_ptr<TForm1> form;
};

void Click(QPushButton* button) { button->click(); }

void BM_Compute8x8(benchmark::State& state)
{
    Window window;
    TForm1& form = *window.form;
    EnterFullMatrix(form);
    Click(form.Button9);
    for (auto _ : state) {
        Click(form.Button1);
        benchmark::DoNotOptimize(form.workspace().answerText().size());
    }
}
BENCHMARK(BM_Compute8x8)->Unit(benchmark::kMicrosecond);

void BM_PickComputePutBack8x8(benchmark::State& state)
{
    Window window;
    TForm1& form = *window.form;
    for (auto _ : state) {
        state.PauseTiming();
        EnterFullMatrix(form);
        state.ResumeTiming();
        Click(form.Button9);
        Click(form.Button1);
        Click(form.Button3);
    }
}
BENCHMARK(BM_PickComputePutBack8x8)->Unit(benchmark::kMicrosecond);

void BM_Reduction8x8To1x1(benchmark::State& state)
{
    Window window;
    TForm1& form = *window.form;
    for (auto _ : state) {
        state.PauseTiming();
        EnterFullMatrix(form);
        state.ResumeTiming();
        while (form.bb->value() > 1) {
            Click(form.Button9);
            Click(form.Button1);
            Click(form.Button3);
        }
    }
}
BENCHMARK(BM_Reduction8x8To1x1)->Unit(benchmark::kMicrosecond);

void BM_Compute8x8WithoutHistory(benchmark::State& state)
{
    Window window;
    TForm1& form = *window.form;
    EnterFullMatrix(form);
    Click(form.Button9);
    EliminationArrays arrays;
    for (auto _ : state) {
        Guarded([&] { ComputeStep(form.workspace(), arrays); });
        benchmark::DoNotOptimize(form.workspace().answerText().size());
    }
}
BENCHMARK(BM_Compute8x8WithoutHistory)->Unit(benchmark::kMicrosecond);

void BM_HistorySnapshot8x8(benchmark::State& state)
{
    Window window;
    TForm1& form = *window.form;
    EnterFullMatrix(form);
    Click(form.Button1);
    for (auto _ : state)
        benchmark::DoNotOptimize(form.workspace().snapshot());
}
BENCHMARK(BM_HistorySnapshot8x8)->Unit(benchmark::kMicrosecond);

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
