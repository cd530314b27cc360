// The elimination step through the main window's buttons, offscreen: one Compute of a full
// 8 × 8 matrix (also with exact fractions on), a whole Pick + Compute + Put back cycle, and the reduction from 8 × 8 to 1 × 1.
// Beside them, what the undo history costs: the same Compute run without the history around it
// (the button makes it a step: two snapshots and a comparison), and one snapshot alone. And what
// the journal costs: one step's entry (exact values, ledger, the entry in its three forms) for
// each kind of operation on an 8 × 8 matrix of 15-digit texts, the whole journal written out,
// and the reduction with the journal's window open.
#include "app/tform1.h"
#include "journal/journal.h"
#include "journal/journalwindow.h"
#include "ops/elimination.h"
#include "ops/lineops.h"
#include "ops/operation.h"
#include "ops/plainsheet.h"
#include "forms/errorbox.h"
#include "app/history.h"
#include "core/exact.h"
#include "core/numbertext.h"
#include "workspace/spinfield.h"
#include "workspace/workspace.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <utility>

namespace {

// Diagonally dominant, so that no pivot becomes zero on the way down to 1 × 1. With
// `fifteenDigits`, every entry is divided by 7 or 13, so that its text has 15 digits.
long double Entry(int c, int r, bool fifteenDigits)
{
    const long double entry = c == r ? 40.25L : static_cast<long double>((c * 7 + r * 3) % 11) - 5.5L;
    return fifteenDigits ? entry / (c % 2 ? 7 : 13) : entry;
}

void EnterFullMatrix(TForm1& form, bool fifteenDigits = false)
{
    Workspace& ws = form.workspace();
    form.aa->setValue(8);
    form.bb->setValue(8);
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c)
            ws.setCell(c, r, FormatNumber(Entry(c, r, fifteenDigits)));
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

// Exact fractions on: Compute of a random 8 × 8 of two-digit integers after Pick, whose factors
// are fractions, so that every entry of the result is one; the answer shows them exactly.
void BM_Compute8x8ExactFractions(benchmark::State& state)
{
    Window window;
    TForm1& form = *window.form;
    SetExactFractionsOn(true);
    Workspace& ws = form.workspace();
    form.aa->setValue(8);
    form.bb->setValue(8);
    std::mt19937 random(8);
    std::uniform_int_distribution<int> entry(10, 99);
    std::bernoulli_distribution negative(0.5);
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c)
            ws.setCell(c, r, FormatCount(negative(random) ? -entry(random) : entry(random)));
    Click(form.Button9);
    for (auto _ : state) {
        Click(form.Button1);
        benchmark::DoNotOptimize(form.workspace().answerText().size());
    }
    state.counters["answer_chars"] = static_cast<double>(form.workspace().answerText().size());
    SetExactFractionsOn(false);
}
BENCHMARK(BM_Compute8x8ExactFractions)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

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
// again from the same state: the operation run on a plain sheet with the journal's report (its
// exact values), and the journal recording the step (shadows, ledger, the entry in its three
// forms). BM_PlainOperation8x8 is the same operation without a report.
struct JournalStep {
    explicit JournalStep(journal::Operation measured)
    {
        sheet.resize(8, 8);
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 8; ++c)
                sheet.setCell(c, r, FormatNumber(Entry(c, r, true)));
        sheet.setFactorText(Factor::ym, 3, QStringLiteral("-1,5"));
        sheet.setFactorText(Factor::ymn, 0, QStringLiteral("0,25"));
        // The journal sees the matrix typed, then Pick and Compute, as in the program.
        book.observe(SheetTexts{}, sheet.texts, true);
        for (const journal::Operation kind : {journal::Operation::Pick, journal::Operation::Compute}) {
            if (kind == measured)
                break;
            run(kind, true);
        }
        startTexts = sheet.texts;
        startArrays = arrays;
        start = book.state();
    }
    void run(journal::Operation kind, bool reported)
    {
        const SheetTexts before = sheet.texts;
        journal::StepReport report(book.state());
        RunOperation(kind, sheet, arrays, reported ? &report : nullptr);
        if (reported)
            book.observe(before, sheet.texts, true, &report);
    }
    void again()
    {
        sheet.texts = startTexts;
        arrays = startArrays;
        book.restore(start);
    }

    PlainSheet sheet;
    EliminationArrays arrays;
    journal::Journal book;
    SheetTexts startTexts;
    EliminationArrays startArrays;
    std::shared_ptr<const journal::State> start;
};

// The measured step again and again from the same state, with the journal's report and record
// or without.
void StepAgainAndAgain(benchmark::State& state, bool reported)
{
    const auto operation = static_cast<journal::Operation>(state.range(0));
    JournalStep step(operation);
    for (auto _ : state) {
        step.again();
        step.run(operation, reported);
        benchmark::DoNotOptimize(step.sheet.texts.cells);
    }
}

// Each kind of step measured.
void StepKinds(benchmark::internal::Benchmark* b)
{
    for (const journal::Operation kind : {journal::Operation::Pick, journal::Operation::Compute, journal::Operation::PutBack,
                                          journal::Operation::SwapRows, journal::Operation::MultiplyRows,
                                          journal::Operation::CombineRows})
        b->Arg(static_cast<int>(kind));
    b->Unit(benchmark::kMicrosecond);
}

void BM_JournalEntry8x8(benchmark::State& state) { StepAgainAndAgain(state, true); }
BENCHMARK(BM_JournalEntry8x8)->Apply(StepKinds);

void BM_PlainOperation8x8(benchmark::State& state) { StepAgainAndAgain(state, false); }
BENCHMARK(BM_PlainOperation8x8)->Apply(StepKinds);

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
    // The user's settings are neither read nor written: exact fractions stay off unless a
    // benchmark turns them on.
    const QTemporaryDir settings;
    setenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit().constData(), 1);
    SetDecimalSeparator(QLatin1Char(','));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
