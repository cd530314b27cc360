// Cells that hold long texts (a clipboard of megabyte lines pastes such texts into cells),
// offscreen, for cells of 1 KiB, 1 MiB and 4 MiB: a key typed on such a cell, from the key until
// the window has drawn the cell's editor with the key in it; and a repaint of the grid whose
// 3 x 3 cells all hold such texts. Also the repaints after 59,728 random bytes are pasted over
// an 8 x 8 grid: the first one shapes every script they decode to for the first time.
#include "app/tform1.h"
#include "forms/errorbox.h"
#include "workspace/matrixgrid.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QKeyEvent>

#include <cstdio>
#include <cstdlib>

namespace {

void Key(QWidget* widget, Qt::Key key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &release);
}

void BM_KeyOpensEditorOfLongCell(benchmark::State& state)
{
    SetErrorPresenter([](const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
    TForm1 form;
    form.show();
    QApplication::processEvents();
    MatrixGrid* grid = form.ShMatriza;
    const QString text(static_cast<int>(state.range(0)), QLatin1Char('7'));
    for (auto _ : state) {
        state.PauseTiming();
        form.workspace().setCell(1, 1, text);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(1, 1));
        grid->viewport()->repaint();
        QApplication::processEvents();
        state.ResumeTiming();
        Key(grid, Qt::Key_5, QStringLiteral("5"));
        grid->viewport()->repaint();
        QApplication::processEvents();
        state.PauseTiming();
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
        if (editor == nullptr || editor->text() != QStringLiteral("5")) {
            state.SkipWithError("the key opened no editor, or did not land in it");
            break;
        }
        Key(editor, Qt::Key_Return);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KeyOpensEditorOfLongCell)
    ->ArgName("chars")->Arg(1 << 10)->Arg(1 << 20)->Arg(1 << 22)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RepaintGridOfLongCells(benchmark::State& state)
{
    SetErrorPresenter([](const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
    TForm1 form;
    form.show();
    QApplication::processEvents();
    const QString text(static_cast<int>(state.range(0)), QLatin1Char('7'));
    for (int column = 1; column <= 3; ++column) {
        for (int row = 1; row <= 3; ++row)
            form.workspace().setCell(column, row, text);
    }
    QApplication::processEvents();
    for (auto _ : state)
        form.ShMatriza->viewport()->repaint();
}
BENCHMARK(BM_RepaintGridOfLongCells)
    ->ArgName("chars")->Arg(1 << 10)->Arg(1 << 20)->Arg(1 << 22)->Unit(benchmark::kMillisecond)->Iterations(3);


// Random bytes pasted over the grid (a binary clipboard): the first repaint after it, when Qt
// first shapes the scripts the bytes decode to, and the later ones.
void BM_RepaintGridOfRandomBytes(benchmark::State& state)
{
    SetErrorPresenter([](const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
    TForm1 form;
    form.show();
    QApplication::processEvents();
    std::srand(45);
    QByteArray bytes(59728, Qt::Uninitialized);
    for (char& b : bytes)
        b = static_cast<char>(std::rand() & 0xff);
    QApplication::clipboard()->setText(QString::fromUtf8(bytes));
    form.aa->setValue(8);
    form.bb->setValue(8);
    QApplication::processEvents();
    form.ShMatriza->setFocus();
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(form.ShMatriza, &paste);
    for (auto _ : state)
        form.ShMatriza->viewport()->repaint();
}
BENCHMARK(BM_RepaintGridOfRandomBytes)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char* argv[])
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
