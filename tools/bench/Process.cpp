/*
 * Runs a program from this one's own folder and reads its CPU time, memory and descriptors from
 * the kernel by its process id. The program lives from constructor to destructor, and the readings
 * of time and memory throw when the kernel no longer has them.
 */
#include "bench/Process.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <unistd.h>

#include <stdexcept>

namespace tavio::bench {

Process::Process(const QString& name, const QStringList& arguments)
{
    // Errors appear on the benchmark's own error stream, while standard output stays readable for
    // awaitOutput.
    _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    _process.start(QCoreApplication::applicationDirPath() + u'/' + name, arguments);
    if (!_process.waitForStarted())
        throw std::runtime_error("cannot start " + name.toStdString());
}

Process::~Process()
{
    // Asks the program to quit and waits for QProcess's default of 30 seconds at most. The
    // member's own destructor kills it if it still runs then.
    _process.terminate();
    _process.waitForFinished();
}

void Process::awaitOutput()
{
    if (!_process.waitForReadyRead())
        throw std::runtime_error(_process.program().toStdString() + " did not come up");
}

Milliseconds Process::cpuTime() const
{
    clockid_t clock{};
    if (clock_getcpuclockid(static_cast<pid_t>(_process.processId()), &clock) != 0)
        throw std::runtime_error(_process.program().toStdString() + " has ended");
    // Unqualified, the name would find this method instead of the function that takes a clock.
    return bench::cpuTime(clock);
}

Milliseconds Process::mainThreadCpuTime() const
{
    QFile stat(QString("/proc/%1/task/%1/stat").arg(_process.processId()));
    stat.open(QFile::ReadOnly);
    // The fields after the program's name, which may hold blanks, start with the third one.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // The kernel counts the fields from 1, and index 0 here is field 3, so field 14 is at index
    // 11.
    constexpr int USER_TIME = 14 - 3;
    constexpr int KERNEL_TIME = 15 - 3;
    if (fields.size() <= KERNEL_TIME)
        throw std::runtime_error(_process.program().toStdString() + " has ended");
    const double ticks = fields[USER_TIME].toDouble() + fields[KERNEL_TIME].toDouble();
    return std::chrono::seconds(1) * ticks / sysconf(_SC_CLK_TCK);
}

double Process::peakResidentMegabytes() const
{
    QFile status(QString("/proc/%1/status").arg(_process.processId()));
    status.open(QFile::ReadOnly);
    const auto kibibytes = QRegularExpression(R"(VmHWM:\s*(\d+))").match(status.readAll());
    if (!kibibytes.hasMatch())
        throw std::runtime_error(_process.program().toStdString() + " has ended");
    // The kernel's kB are 1,024 bytes: 100,000 of them give 102.4 MB.
    return kibibytes.captured(1).toDouble() * 1024 / 1e6;
}

int Process::descriptorCount() const
{
    return static_cast<int>(QDir(QString("/proc/%1/fd").arg(_process.processId())).count()) - 2; // . and ..
}

} // namespace tavio::bench
