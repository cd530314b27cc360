// What the journal keeps in memory as it grows: 8 × 8 cycles of a random matrix of the oyster's
// kind (whole numbers 0..98), "Подобрать", "Вычислить", "Засунуть ответ в матрицу =>" and the
// size back to 8 × 8, by the program's own operations, with the journal's window closed and
// open. Printed: the heap the entries take as the allocator counts it (the window's text
// included), per 1,000 entries and per entry; the journal's own count of its bytes; and what one
// "Копировать текст" and one "Копировать LaTeX" add at the end; and what the three texts would
// take kept unpacked. Then the same past a budget made
// small, to show that memory no longer grows with the entries.
#include "journal/journal.h"
#include "journal/journalwindow.h"
#include "tests/support/sheetsteps.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

namespace {

double HeapBytes()
{
    malloc_trim(0);
    return static_cast<double>(mallinfo2().uordblks);
}

void Grow(benchmark::State& state, bool open, std::size_t budget)
{
    const int cycles = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::mt19937 generator(7);
        SheetSteps d({{"1"}});
        d.book.setBudget(budget);
        JournalWindow window(d.book);
        if (open)
            window.show();
        const double heap0 = HeapBytes();
        for (int i = 0; i < cycles; ++i) {
            d.randomCycle8x8(generator);
            QApplication::processEvents();
        }
        const double entries = static_cast<double>(d.book.size());
        const double grown = HeapBytes() - heap0;
        state.counters["entries"] = entries;
        state.counters["heap_KiB_per_entry"] = grown / entries / 1024;
        state.counters["heap_MiB_per_1000_entries"] = grown / entries * 1000 / (1 << 20);
        state.counters["heap_MiB"] = grown / (1 << 20);
        state.counters["journal_bytes_per_entry"] =
            static_cast<double>(d.book.bytes()) / static_cast<double>(d.book.size() - d.book.first());
        state.counters["sections_out"] = d.book.sectionsOut();
        // What the three texts would take kept unpacked, as QStrings, the way entries were kept.
        double unpacked = 0;
        for (std::size_t i = d.book.first(); i < d.book.size(); ++i) {
            const journal::Entry e = d.book.entry(i);
            unpacked += static_cast<double>(sizeof(journal::Entry)) + 3 * 16 +
                        2 * static_cast<double>(e.screen.size() + e.plain.size() + e.latex.size());
        }
        state.counters["unpacked_bytes_per_entry"] = unpacked / static_cast<double>(d.book.size() - d.book.first());
        const double beforeCopy = HeapBytes();
        window.copyTextClick();
        window.copyLatexClick();
        state.counters["copies_MiB"] = (HeapBytes() - beforeCopy) / (1 << 20);
        QApplication::clipboard()->clear();
    }
}

void BM_JournalMemoryClosed(benchmark::State& state) { Grow(state, false, journal::Journal::DefaultBudget); }
BENCHMARK(BM_JournalMemoryClosed)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_JournalMemoryOpen(benchmark::State& state) { Grow(state, true, journal::Journal::DefaultBudget); }
BENCHMARK(BM_JournalMemoryOpen)->Arg(1000)->Arg(3000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A budget of 4 MiB passed many times over: memory stays near it.
void BM_JournalMemoryPastBudget(benchmark::State& state) { Grow(state, true, 4u << 20); }
BENCHMARK(BM_JournalMemoryPastBudget)->Arg(3000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[])
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The runs' journal files go into a folder of the benchmark's own.
    const QTemporaryDir state;
    setenv("XDG_STATE_HOME", state.path().toLocal8Bit().constData(), 1);
    QApplication application(argc, argv);
    SetDecimalSeparator(QLatin1Char(','));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
