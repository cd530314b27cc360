// Linked into a program built for measuring only: from the creation of the application object
// it watches for the first expose of the main window (a QMainWindow), which Qt paints and puts
// on the screen while handling it. It then prints the monotonic clock of that moment, waits
// (FIRSTFRAME_WAIT_MS, 1500 unless set), prints the resident memory and ends the program:
//   first-frame-ns 81234567890123
//   cpu-us 61250
//   rss-kib 37120
// With FIRSTFRAME_SMAPS=file it also copies /proc/self/smaps into that file at that moment, to
// see which mappings the memory is in.
// cpu-us is the processor time the process had used by the first frame, user and system.
// The program's own code is not changed: this file joins it only in the measuring build.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <sys/resource.h>

namespace {

long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long long CpuUs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto us = [](const timeval& t) { return static_cast<long long>(t.tv_sec) * 1000000LL + t.tv_usec; };
    return us(usage.ru_utime) + us(usage.ru_stime);
}

// VmRSS of /proc/self/status in KiB, -1 where it cannot be read.
long ResidentKiB()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return -1;
    long kib = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            kib = std::strtol(line + 6, nullptr, 10);
            break;
        }
    std::fclose(status);
    return kib;
}

void CopySmaps()
{
    const char* target = std::getenv("FIRSTFRAME_SMAPS");
    if (target == nullptr)
        return;
    std::FILE* in = std::fopen("/proc/self/smaps", "r");
    std::FILE* out = std::fopen(target, "w");
    char buffer[4096];
    for (std::size_t n = 0; in != nullptr && out != nullptr && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        std::fwrite(buffer, 1, n, out);
    if (in != nullptr)
        std::fclose(in);
    if (out != nullptr)
        std::fclose(out);
}

int WaitMs()
{
    const char* text = std::getenv("FIRSTFRAME_WAIT_MS");
    return text == nullptr ? 1500 : std::atoi(text);
}

bool IsMainWindow(QObject* object)
{
    auto* window = qobject_cast<QWindow*>(object);
    if (window == nullptr || !window->isExposed())
        return false;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window && qobject_cast<QMainWindow*>(widget) != nullptr)
            return true;
    return false;
}

class FirstFrameProbe : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen_ && event->type() == QEvent::Expose && IsMainWindow(watched)) {
            seen_ = true;
            // Runs once the expose has been handled, that is, painted and flushed.
            QTimer::singleShot(0, this, [] {
                std::printf("first-frame-ns %lld\ncpu-us %lld\n", MonotonicNs(), CpuUs());
                std::fflush(stdout);
                QTimer::singleShot(WaitMs(), [] {
                    std::printf("rss-kib %ld\n", ResidentKiB());
                    CopySmaps();
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                });
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};

void InstallFirstFrameProbe()
{
    QCoreApplication* application = QCoreApplication::instance();
    auto* probe = new FirstFrameProbe;
    probe->setParent(application);
    application->installEventFilter(probe);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFirstFrameProbe)
