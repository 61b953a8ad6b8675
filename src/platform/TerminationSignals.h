#pragma once

#include "base/Signal.h"

#include <QSocketNotifier>

#include <csignal>

namespace tavio {

/// Catches SIGTERM and SIGINT for as long as it lives. A process can have one at a time.
class TerminationSignals {
public:
    TerminationSignals();
    ~TerminationSignals();

    /// Starts `onCaught`. A signal caught earlier has waited for this.
    void start();

    /// From the event loop.
    Signal<> onCaught;

private:
    using Action = struct sigaction;

    QSocketNotifier _notifier{QSocketNotifier::Read};
    Action _formerTerminate{};
    Action _formerInterrupt{};
};

} // namespace tavio
