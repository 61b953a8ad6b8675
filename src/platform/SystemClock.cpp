/*
 * Keeps pending callbacks in a map ordered by due time. When the timer fires, the due ones leave
 * the map, the timer is armed for the first that remains, and only then do the callbacks run. A
 * separate ticker dispatches onTick about every 16 ms.
 */
#include "platform/SystemClock.h"

#include <algorithm>
#include <vector>

namespace tavio {

SystemClock::SystemClock()
{
    _ticker.setTimerType(Qt::PreciseTimer);
    _ticker.callOnTimeout([this] { onTick.dispatch(); });
    _ticker.start(16ms);

    _timer.setTimerType(Qt::PreciseTimer);
    _timer.setSingleShot(true);
    _timer.callOnTimeout([this] { runDue(); });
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
    const Key key{now() + std::max(delay, 0ms), _count++};
    // With a timer due in 50 ms, one for 80 ms leaves the system timer alone, and one for 20 ms
    // moves it forward.
    const bool isEarliest = _pending.empty() || key < _pending.begin()->first;
    _pending.emplace(key, Pending{std::move(owner), std::move(callback)});
    if (isEarliest)
        arm();
}

/// A timer that a callback sets, even one without delay, runs from the event loop later.
void SystemClock::runDue()
{
    std::vector<Pending> due;
    // The highest count makes the bound take in every timer due at this very moment.
    const auto end = _pending.upper_bound({now(), UINT64_MAX});
    for (auto timer = _pending.begin(); timer != end; timer = _pending.erase(timer))
        due.push_back(std::move(timer->second));
    arm();

    for (Pending& timer : due) {
        // Checked right before each callback, since an earlier one in this batch may have ended
        // the owner.
        if (timer.owner.isAlive())
            timer.callback();
    }
}

void SystemClock::arm()
{
    if (_pending.empty()) {
        _timer.stop();
        return;
    }
    // Rounded up, so 2.3 ms left becomes 3: a shorter wait could fire with nothing due yet.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(_pending.begin()->first.first - now());
    _timer.start(std::max(wait, 0ms));
}

} // namespace tavio
