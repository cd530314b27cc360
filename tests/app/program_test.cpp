// The program binary itself, started as a user starts it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <signal.h>

namespace {

// The signals that the process with this id ignores, from its status in /proc.
quint64 IgnoredSignals(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigIgn:"))
            return line.mid(7).trimmed().toULongLong(nullptr, 16);
    return 0;
}

quint64 Bit(int signal) { return quint64(1) << (signal - 1); }

}  // namespace

// A pipe whose reader left and a file past the size limit must fail the save with an error,
// not end the program with SIGPIPE or SIGXFSZ.
TEST(Program, IgnoresTheSignalsOfFailedWritesFromStartUp)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/trivix");
    ASSERT_TRUE(QFileInfo::exists(program)) << program.toStdString();
    // The program inherits what this process ignores: start it from the default actions.
    for (int s : {SIGPIPE, SIGXFSZ})
        signal(s, SIG_DFL);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(program, {});
    ASSERT_TRUE(process.waitForStarted(10000));
    const quint64 wanted = Bit(SIGPIPE) | Bit(SIGXFSZ);
    quint64 ignored = 0;
    QElapsedTimer clock;
    clock.start();
    while ((ignored & wanted) != wanted && clock.elapsed() < 20000 && process.state() == QProcess::Running) {
        QThread::msleep(20);
        ignored = IgnoredSignals(process.processId());
    }
    process.kill();
    process.waitForFinished(10000);
    EXPECT_TRUE(ignored & Bit(SIGPIPE)) << "SIGPIPE is not ignored";
    EXPECT_TRUE(ignored & Bit(SIGXFSZ)) << "SIGXFSZ is not ignored";
}
