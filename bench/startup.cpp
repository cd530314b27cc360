// Start-up to the first painted main window, beside an empty QMainWindow of the same size:
// first whole fresh processes of both (exec to the first frame on the screen, and resident
// memory 1.5 s later), then, inside this process, the main window as the program creates it
// and the four windows that are made when first opened.
// Under an X server: QT_QPA_PLATFORM=xcb DISPLAY=:1 bin/bench_startup
#include "app/startup.h"
#include "core/numbertext.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QMainWindow>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

// What the start no longer does: making the save, settings and About windows, which each
// window's first opening now does instead.
void BM_SecondaryWindowsMade(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        ProgramWindows windows = CreateWindows();
        state.ResumeTiming();
        for (int number = 2; number <= 5; ++number)
            benchmark::DoNotOptimize(windows.form1->secondaryWindow(number));
        state.PauseTiming();
        windows = ProgramWindows();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SecondaryWindowsMade)->Unit(benchmark::kMillisecond);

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

// Whole fresh processes, as a user meets them: the program and an empty Qt main window, both
// built with the first-frame probe (firstframe/), started in turns from exec to the first frame
// on the screen, and their resident memory 1.5 s later. Under a real X server
// (QT_QPA_PLATFORM=xcb) this is the figure that matters; offscreen it leaves out the server.
struct ColdStart {
    double ms = 0;     // exec to the first frame
    double cpuMs = 0;  // processor time by then
    double rssMiB = 0;
};

long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The environment of this process with the locale variables replaced by `locale` (such as
// "LANG=ru_RU.UTF-8 LANGUAGE=en", variables parted by spaces).
std::vector<std::string> EnvironmentWithLocale(const std::string& locale)
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view variable(*entry);
        if (!variable.starts_with("LC_") && !variable.starts_with("LANG=") && !variable.starts_with("LANGUAGE="))
            variables.emplace_back(variable);
    }
    std::size_t from = 0;
    while (from < locale.size()) {
        const std::size_t space = std::min(locale.find(' ', from), locale.size());
        variables.push_back(locale.substr(from, space - from));
        from = space + 1;
    }
    return variables;
}

// Starts one probe program and reads what it prints; nullopt when it printed no first frame.
std::optional<ColdStart> StartOnce(const std::filesystem::path& program, const std::vector<std::string>& environment)
{
    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> envp;
    for (const std::string& variable : environment)
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};
    pid_t child = 0;
    const long long started = MonotonicNs();
    const int spawned = posix_spawn(&child, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char chunk[256];
    for (ssize_t n; (n = read(out[0], chunk, sizeof chunk)) > 0;)
        text.append(chunk, static_cast<std::size_t>(n));
    close(out[0]);
    if (spawned != 0)
        return std::nullopt;
    int status = 0;
    waitpid(child, &status, 0);
    long long frame = 0;
    long long cpu = 0;
    long rss = 0;
    if (std::sscanf(text.c_str(), "first-frame-ns %lld cpu-us %lld rss-kib %ld", &frame, &cpu, &rss) != 3)
        return std::nullopt;
    return ColdStart{static_cast<double>(frame - started) / 1e6, static_cast<double>(cpu) / 1e3,
                     static_cast<double>(rss) / 1024.0};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Medians of both programs, started in turns, under one locale; the ratios are medians of the
// ratios run by run, which a machine that changes speed between pairs disturbs less.
void ReportColdStarts(const std::filesystem::path& folder, const std::string& locale, int runs)
{
    const auto environment = EnvironmentWithLocale(locale);
    const std::filesystem::path program = folder / "firstframe_trivix";
    const std::filesystem::path empty = folder / "firstframe_empty";
    StartOnce(program, environment);  // warm-up: the files in the page cache
    StartOnce(empty, environment);
    std::vector<ColdStart> programStarts, emptyStarts;
    std::vector<double> timeRatios, cpuRatios, memoryRatios;
    for (int i = 0; i < runs; ++i) {
        const auto p = StartOnce(program, environment);
        const auto e = StartOnce(empty, environment);
        if (!p || !e)
            continue;
        programStarts.push_back(*p);
        emptyStarts.push_back(*e);
        timeRatios.push_back(p->ms / e->ms);
        cpuRatios.push_back(p->cpuMs / e->cpuMs);
        memoryRatios.push_back(p->rssMiB / e->rssMiB);
    }
    if (programStarts.empty()) {
        std::printf("%s: no first frame seen (are %s and its twin built, and is there a display?)\n",
                    locale.c_str(), program.c_str());
        return;
    }
    const auto median = [](const std::vector<ColdStart>& starts, double ColdStart::*figure) {
        std::vector<double> values;
        for (const ColdStart& start : starts)
            values.push_back(start.*figure);
        return Median(values);
    };
    std::printf("%s, %zu pairs\n", locale.c_str(), programStarts.size());
    std::printf("  program       %6.1f ms (cpu %5.1f ms) %5.1f MiB\n", median(programStarts, &ColdStart::ms),
                median(programStarts, &ColdStart::cpuMs), median(programStarts, &ColdStart::rssMiB));
    std::printf("  empty window  %6.1f ms (cpu %5.1f ms) %5.1f MiB\n", median(emptyStarts, &ColdStart::ms),
                median(emptyStarts, &ColdStart::cpuMs), median(emptyStarts, &ColdStart::rssMiB));
    std::printf("  ratio         %6.2f    (cpu %5.2f)    %5.2f\n", Median(timeRatios), Median(cpuRatios),
                Median(memoryRatios));
}

void ReportColdStarts()
{
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // BENCH_STARTUP_RUNS pairs per locale, 7 unless set.
    const char* runsText = std::getenv("BENCH_STARTUP_RUNS");
    const int runs = runsText != nullptr && std::atoi(runsText) > 0 ? std::atoi(runsText) : 7;
    std::printf("Fresh processes, exec to first frame and resident memory 1.5 s later, medians (platform %s):\n",
                platform != nullptr ? platform : "default");
    // Russian, the program's own language, and English, which loads its translation.
    for (const char* locale : {"LANG=ru_RU.UTF-8", "LANG=ru_RU.UTF-8 LANGUAGE=en"})
        ReportColdStarts(folder, locale, runs);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ReportColdStarts();
    QApplication application(argc, argv);
    PrepareApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
