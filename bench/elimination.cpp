// The elimination step through the main window's buttons, offscreen: one Compute of a full
// 8 × 8 matrix, a whole Pick + Compute + Put back cycle, and the reduction from 8 × 8 to 1 × 1.
// Beside them, what the undo history costs: the same Compute run without the history around it
// (the button makes it a step: two snapshots and a comparison), and one snapshot alone. And what
// the journal costs: one step's entry (exact values, ledger, the entry in its three forms) for
// each kind of operation on an 8 × 8 matrix of 15-digit texts, the whole journal written out,
// and the reduction with the journal's window open.
#include "app/tform1.h"
#include "journal/journal.h"
#include "journal/journalwindow.h"
#include "ops/elimination.h"
#include "workspace/errorbox.h"
#include "app/history.h"
#include "core/numbertext.h"
#include "workspace/spinfield.h"
#include "workspace/workspace.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

namespace {

// Diagonally dominant, so that no pivot becomes zero on the way down to 1 × 1. With
// `fifteenDigits`, every entry is divided by 7 or 13, so that its text has 15 digits.
void EnterFullMatrix(TForm1& form, bool fifteenDigits = false)
{
    Workspace& ws = form.workspace();
    form.aa->setValue(8);
    form.bb->setValue(8);
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c) {
            const long double entry = c == r ? 40.25L : static_cast<long double>((c * 7 + r * 3) % 11) - 5.5L;
            ws.setCell(c, r, FormatNumber(fifteenDigits ? entry / (c % 2 ? 7 : 13) : entry));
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

// One step of the given kind on the 15-digit matrix, seen by a journal of its own again and
// again from the same state: what the journal adds to that step.
void BM_JournalEntry8x8(benchmark::State& state)
{
    const auto operation = static_cast<journal::Operation>(state.range(0));
    Window window;
    TForm1& form = *window.form;
    EnterFullMatrix(form, true);
    form.ym3->setText(QStringLiteral("-1,5"));
    form.ymn->setText(QStringLiteral("0,25"));
    // The journal sees the matrix typed, then Pick and Compute, as in the program.
    journal::Journal book;
    const auto step = [&](journal::Operation kind, QPushButton* button) {
        const WorkspaceState before = form.workspace().snapshot();
        button->click();
        return std::pair{SheetTexts(before), SheetTexts(form.workspace().snapshot())};
    };
    const SheetTexts typed = SheetTexts(form.workspace().snapshot());
    book.observe(journal::Operation::Other, SheetTexts{}, typed, true);
    std::pair<SheetTexts, SheetTexts> measured;
    auto start = book.state();
    const auto run = [&](journal::Operation kind, QPushButton* button) {
        const auto sheets = step(kind, button);
        if (kind == operation) {
            measured = sheets;
            start = book.state();
        }
        book.observe(kind, sheets.first, sheets.second, true);
    };
    run(journal::Operation::Pick, form.Button9);
    run(journal::Operation::Compute, form.Button1);
    switch (operation) {
    case journal::Operation::PutBack: run(operation, form.Button3); break;
    case journal::Operation::SwapRows: run(operation, form.Button2); break;
    case journal::Operation::MultiplyRows: run(operation, form.BitBtn2); break;
    case journal::Operation::CombineRows: run(operation, form.Button6); break;
    default: break;
    }
    for (auto _ : state) {
        book.restore(start);
        book.observe(operation, measured.first, measured.second, true);
        benchmark::DoNotOptimize(book.size());
    }
}
BENCHMARK(BM_JournalEntry8x8)
    ->Arg(static_cast<int>(journal::Operation::Pick))
    ->Arg(static_cast<int>(journal::Operation::Compute))
    ->Arg(static_cast<int>(journal::Operation::PutBack))
    ->Arg(static_cast<int>(journal::Operation::SwapRows))
    ->Arg(static_cast<int>(journal::Operation::MultiplyRows))
    ->Arg(static_cast<int>(journal::Operation::CombineRows))
    ->Unit(benchmark::kMicrosecond);

JournalWindow* OpenJournal(TForm1& form)
{
    form.N4->trigger();
    QApplication::processEvents();
    return form.findChild<JournalWindow*>();
}

// The 8 × 8 → 1 × 1 reduction of 15-digit texts, each click followed by the windows' update:
// with the journal's window closed (the journal still follows every step) and open. The
// slowest single click is a counter, in microseconds.
void BM_Reduction8x8To1x1WithJournal(benchmark::State& state)
{
    Window window;
    TForm1& form = *window.form;
    JournalWindow* journalWindow = OpenJournal(form);
    if (state.range(0) == 0)
        journalWindow->close();
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EnterFullMatrix(form, true);
        QApplication::processEvents();
        state.ResumeTiming();
        while (form.bb->value() > 1) {
            for (QPushButton* button : {form.Button9, form.Button1, form.Button3}) {
                const auto t0 = std::chrono::steady_clock::now();
                Click(button);
                QApplication::processEvents();
                const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - t0;
                slowest = std::max(slowest, took.count());
            }
        }
        benchmark::DoNotOptimize(journalWindow->entries->blockCount());
    }
    state.counters["slowest_click_us"] = slowest;
}
BENCHMARK(BM_Reduction8x8To1x1WithJournal)->ArgName("open")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The whole journal of a long session (twenty reductions) as plain text and as LaTeX.
void BM_JournalExport(benchmark::State& state)
{
    Window window;
    TForm1& form = *window.form;
    for (int i = 0; i < 20; ++i) {
        EnterFullMatrix(form, true);
        Click(form.Button4);
        EnterFullMatrix(form, true);
        while (form.bb->value() > 1)
            for (QPushButton* button : {form.Button9, form.Button1, form.Button3})
                Click(button);
    }
    JournalWindow* journalWindow = OpenJournal(form);
    for (auto _ : state) {
        Click(journalWindow->copyText);
        Click(journalWindow->copyLatex);
    }
    state.counters["plain_chars"] = static_cast<double>(QApplication::clipboard()->text().size());
}
BENCHMARK(BM_JournalExport)->Unit(benchmark::kMicrosecond);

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
