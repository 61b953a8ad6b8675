#include "platform/TerminationSignals.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace tavio {

namespace {

/// A handler has no context and may do next to nothing, so it only wakes the event loop through this.
std::atomic<int> wakeUpDescriptor = -1;

void wakeUp(int)
{
    const int formerError = errno;
    eventfd_write(wakeUpDescriptor, 1);
    errno = formerError;
}

} // namespace

TerminationSignals::TerminationSignals()
{
    wakeUpDescriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    _notifier.setSocket(wakeUpDescriptor.load());
    QObject::connect(&_notifier, &QSocketNotifier::activated, [this] {
        eventfd_t count = 0;
        if (eventfd_read(wakeUpDescriptor, &count) == 0)
            onCaught.dispatch();
    });

    Action action{};
    action.sa_handler = &wakeUp;
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &_formerTerminate);
    sigaction(SIGINT, &action, &_formerInterrupt);
}

TerminationSignals::~TerminationSignals()
{
    sigaction(SIGTERM, &_formerTerminate, nullptr);
    sigaction(SIGINT, &_formerInterrupt, nullptr);
    _notifier.setEnabled(false);
    close(wakeUpDescriptor.exchange(-1));
}

void TerminationSignals::start()
{
    _notifier.setEnabled(true);
}

} // namespace tavio
