#pragma once

#include "bench/Measuring.h"

#include <QProcess>

namespace tavio::bench {

/// One of the programs that lie beside this one, running for as long as the object lives.
class Process {
public:
    Process(const QString& name, const QStringList& arguments);
    ~Process();

    /// Waits until the program has printed something.
    void awaitOutput();

    /// Of all its threads, in user and in kernel mode.
    Milliseconds cpuTime() const;

    /// The same of its main thread alone, which is the event thread of a Qt program. In the kernel's ticks.
    Milliseconds mainThreadCpuTime() const;

    double peakResidentMegabytes() const;

    /// The descriptors that it holds now.
    int descriptorCount() const;

private:
    QProcess _process;
};

} // namespace tavio::bench
