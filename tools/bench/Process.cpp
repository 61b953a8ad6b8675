#include "bench/Process.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <stdexcept>

namespace tavio::bench {

Process::Process(const QString& name, const QStringList& arguments)
{
    _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    _process.start(QCoreApplication::applicationDirPath() + u'/' + name, arguments);
    if (!_process.waitForStarted())
        throw std::runtime_error("cannot start " + name.toStdString());
}

Process::~Process()
{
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
    return bench::cpuTime(clock);
}

double Process::peakResidentMegabytes() const
{
    QFile status(QString("/proc/%1/status").arg(_process.processId()));
    status.open(QFile::ReadOnly);
    const auto kibibytes = QRegularExpression(R"(VmHWM:\s*(\d+))").match(status.readAll());
    if (!kibibytes.hasMatch())
        throw std::runtime_error(_process.program().toStdString() + " has ended");
    return kibibytes.captured(1).toDouble() * 1024 / 1e6;
}

} // namespace tavio::bench
