// Start-up to the first painted main window, offscreen: the five windows as the program creates
// them, beside a bare QMainWindow of the same size that is shown and painted the same way.
#include "app/startup.h"
#include "workspace/numbertext.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QMainWindow>

#include <cstdlib>
#include <memory>

namespace {

// Sees the first paint of one window.
class PaintWatcher : public QObject {
public:
    explicit PaintWatcher(QWidget* window) : window_(window) { window->installEventFilter(this); }
    bool painted() const { return painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Paint)
            painted_ = true;
        return false;
    }

private:
    QWidget* window_;
    bool painted_ = false;
};

void ShowUntilPainted(QWidget* window)
{
    PaintWatcher watcher(window);
    window->show();
    while (!watcher.painted())
        QApplication::processEvents();
}

void BM_ProgramWindows(benchmark::State& state)
{
    for (auto _ : state) {
        ProgramWindows windows = CreateWindows();
        ShowUntilPainted(windows.form1.get());
        state.PauseTiming();
        windows = ProgramWindows();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProgramWindows)->Unit(benchmark::kMillisecond);

void BM_BareMainWindow(benchmark::State& state)
{
    for (auto _ : state) {
        auto window = std::make_unique<QMainWindow>();
        window->setGeometry(241, 325, 1013, 430);
        ShowUntilPainted(window.get());
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareMainWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[])
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Тривикс"));
    QApplication::setApplicationDisplayName(QString());
    ReadDecimalSeparatorFromLocale();
    InstallFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
