// One line without a blank pasted into the answer window, from the paste until the window has
// drawn it (its lines laid out, the visible ones painted), offscreen: 10^5, 10^6 and 2 * 10^6
// digits, as many in a thousand lines, and four lines of a mebibyte; the lines a save of the answer
// writes after a paste of a 12 MB TSV. Beside it the same paste into a bare QPlainTextEdit of the same size and font, whose
// line breaking scans the line to its end for every line it breaks off: 10^5 digits only unless
// TRIVIX_BENCH_BARE_ALL=1 is set, since 10^6 digits take minutes there.
#include "app/tform1.h"
#include "forms/errorbox.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

QString Digits(int length)
{
    QString text(length, QLatin1Char('0'));
    for (int i = 0; i < length; ++i)
        text[i] = QLatin1Char(static_cast<char>('0' + (i * 7 + 3) % 10));
    return text;
}

// Pastes the clipboard's text into the empty box and waits for the box to draw it.
void PasteAndDraw(benchmark::State& state, QPlainTextEdit* box, const QString& text)
{
    QApplication::clipboard()->setText(text);
    for (auto _ : state) {
        state.PauseTiming();
        box->clear();
        QApplication::processEvents();
        state.ResumeTiming();
        box->paste();
        box->viewport()->repaint();
        QApplication::processEvents();
    }
    const QTextBlock block = box->document()->firstBlock();
    state.counters["lines"] = block.layout() != nullptr ? block.layout()->lineCount() : 0;
    if (box->document()->characterCount() - 1 != text.size())
        state.SkipWithError("the box does not hold the whole text");
}

void PasteAndDraw(benchmark::State& state, QPlainTextEdit* box)
{
    PasteAndDraw(state, box, Digits(static_cast<int>(state.range(0))));
}

void BM_PasteLongLineIntoAnswerWindow(benchmark::State& state)
{
    SetErrorPresenter([](const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
    TForm1 form;
    form.show();
    QApplication::processEvents();
    PasteAndDraw(state, form.Memo1);
}
BENCHMARK(BM_PasteLongLineIntoAnswerWindow)
    ->ArgName("chars")->Arg(100'000)->Arg(1'000'000)->Arg(2'000'000)
    ->Unit(benchmark::kMillisecond)->Iterations(3);

// 2,000,000 digits again, in 1,000 lines of 2,000; and four lines of a mebibyte (1,048,576
// digits each), of which the window lays out those it shows.
void BM_PasteManyLongLinesIntoAnswerWindow(benchmark::State& state)
{
    SetErrorPresenter([](const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
    TForm1 form;
    form.show();
    QApplication::processEvents();
    QStringList lines;
    for (int i = 0; i < state.range(0); ++i)
        lines << Digits(static_cast<int>(state.range(1)));
    PasteAndDraw(state, form.Memo1, lines.join(QLatin1Char('\n')));
}
BENCHMARK(BM_PasteManyLongLinesIntoAnswerWindow)
    ->ArgNames({"lines", "chars"})->Args({1'000, 2'000})->Args({4, 1 << 20})->Unit(benchmark::kMillisecond)->Iterations(3);

// After the paste: a repaint of the window (as the caret's blinking asks for twice a second),
// a key that moves the caret to the other end of the line (step 1), or one digit typed at its
// start (step 2), in its middle (step 3) or at its end (step 4), each with the repaint it
// causes. A digit typed moves every later piece of a line without a blank by one digit: the
// line is laid out again from the key on (step 4: only its last pieces).
void BM_AfterPasteOfLongLine(benchmark::State& state)
{
    SetErrorPresenter([](const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
    TForm1 form;
    form.show();
    QApplication::processEvents();
    QPlainTextEdit* box = form.Memo1;
    box->setPlainText(Digits(static_cast<int>(state.range(0))));
    box->viewport()->repaint();
    const int step = static_cast<int>(state.range(1));
    bool atStart = true;
    for (auto _ : state) {
        if (step == 1) {
            box->moveCursor(atStart ? QTextCursor::End : QTextCursor::Start);
            atStart = !atStart;
        } else if (step >= 2) {
            QTextCursor cursor = box->textCursor();
            const int length = box->document()->characterCount() - 1;
            cursor.setPosition(step == 2 ? 0 : step == 3 ? length / 2 : length);
            box->setTextCursor(cursor);
            box->insertPlainText(QStringLiteral("5"));
        }
        box->viewport()->repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_AfterPasteOfLongLine)
    ->ArgNames({"chars", "step"})->Args({2'000'000, 0})->Args({2'000'000, 1})->Args({2'000'000, 2})
    ->Args({2'000'000, 3})->Args({2'000'000, 4})
    ->Unit(benchmark::kMillisecond)->Iterations(5);

// The lines a save of the answer writes, as the window shows them, after a paste of a TSV of
// 3,400 lines of 1,000 numbers (12 MB): every block the window has not shown yet is laid out.
void BM_SaveLinesAfterHugePaste(benchmark::State& state)
{
    SetErrorPresenter([](const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
    TForm1 form;
    form.show();
    QApplication::processEvents();
    QStringList numbers;
    for (int i = 0; i < 1000; ++i)
        numbers << QString::number((i * 37) % 199 - 99);
    const QString line = numbers.join(QLatin1Char('\t'));
    QStringList lines;
    for (int i = 0; i < 3400; ++i)
        lines << line;
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
    for (auto _ : state) {
        state.PauseTiming();
        form.Memo1->clear();
        form.Memo1->paste();
        form.Memo1->viewport()->repaint();
        QApplication::processEvents();
        state.ResumeTiming();
        benchmark::DoNotOptimize(form.workspace().displayedAnswerLines());
    }
}
BENCHMARK(BM_SaveLinesAfterHugePaste)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PasteLongLineIntoBarePlainTextEdit(benchmark::State& state)
{
    TForm1 form;  // for the answer window's size and font
    QPlainTextEdit box;
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box.setFont(form.Memo1->font());
    box.resize(form.Memo1->size());
    box.show();
    QApplication::processEvents();
    PasteAndDraw(state, &box);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    auto* bare = benchmark::RegisterBenchmark("BM_PasteLongLineIntoBarePlainTextEdit", BM_PasteLongLineIntoBarePlainTextEdit);
    bare->ArgName("chars")->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);
    if (const char* all = std::getenv("TRIVIX_BENCH_BARE_ALL"); all != nullptr && std::string(all) == "1")
        bare->Arg(1'000'000)->Arg(2'000'000);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
