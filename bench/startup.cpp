// Start-up to the first painted main window, offscreen: the five windows as the program creates
// them, beside a bare QMainWindow of the same size that is shown and painted the same way.
#include "app/startup.h"
#include "core/numbertext.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QMainWindow>

#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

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

// A whole start in a fresh process, as a user meets it: from main() through the application
// object, the windows and the first paint. The child prints its time in microseconds.
int ColdStart(int argc, char* argv[], bool program)
{
    QElapsedTimer clock;
    clock.start();
    QApplication application(argc, argv);
    if (program) {
        PrepareApplication();
        ProgramWindows windows = CreateWindows();
        ShowUntilPainted(windows.form1.get());
    } else {
        QMainWindow window;
        window.setGeometry(241, 325, 1013, 430);
        ShowUntilPainted(&window);
    }
    std::printf("%lld\n", static_cast<long long>(clock.nsecsElapsed() / 1000));
    return 0;
}

// Median of fresh-process starts of both kinds, taken in turns.
void ReportColdStarts(const char* self)
{
    constexpr int Runs = 15;
    std::vector<double> program, bare;
    for (int i = 0; i < Runs; ++i)
        for (const char* kind : {"--cold-program", "--cold-bare"}) {
            QProcess child;
            child.start(QString::fromLocal8Bit(self), {QString::fromLatin1(kind)});
            child.waitForFinished(30000);
            const double us = child.readAllStandardOutput().trimmed().toDouble();
            (std::strcmp(kind, "--cold-program") == 0 ? program : bare).push_back(us / 1000.0);
        }
    for (auto* times : {&program, &bare})
        std::sort(times->begin(), times->end());
    const double p = program[Runs / 2];
    const double b = bare[Runs / 2];
    std::printf("Fresh process to first paint, median of %d: program %.1f ms, bare QMainWindow %.1f ms, ratio %.2f\n",
                Runs, p, b, p / b);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc == 2 && (std::strcmp(argv[1], "--cold-program") == 0 || std::strcmp(argv[1], "--cold-bare") == 0))
        return ColdStart(argc, argv, std::strcmp(argv[1], "--cold-program") == 0);
    ReportColdStarts(argv[0]);
    QApplication application(argc, argv);
    PrepareApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
