#include "platform/SystemClock.h"

#include <algorithm>

namespace tavio {

SystemClock::SystemClock()
{
    _ticker.setTimerType(Qt::PreciseTimer);
    _ticker.callOnTimeout([this] { onTick.dispatch(); });
    _ticker.start(16ms);
}

Clock::TimePoint SystemClock::now() const
{
    return std::chrono::steady_clock::now();
}

Date SystemClock::date() const
{
    return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

void SystemClock::after(Watch owner, std::chrono::milliseconds delay, std::function<void()> callback)
{
    // The ticker is the parent, so that timers still pending go with the clock.
    auto* timer = new QTimer(&_ticker);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(true);
    timer->callOnTimeout([timer, callback = tiedTo(std::move(owner), std::move(callback))]() mutable {
        timer->deleteLater();
        callback();
    });
    timer->start(std::max(delay, 0ms));
}

} // namespace tavio
