/*
 * Time here is `_now`, which moves in `advance` as due timers run; `run` cuts a longer stretch
 * into frames and ticks after each.
 */
#include "support/ManualClock.h"

#include <algorithm>

namespace tavio {

Date ManualClock::date() const
{
    return _startDate + std::chrono::floor<std::chrono::milliseconds>(_now - _start);
}

void ManualClock::after(Watch owner, std::chrono::milliseconds delay, std::function<void()> callback)
{
    // A negative delay counts as zero; a timer in the past would turn the clock back.
    _timers.emplace(_now + std::max(delay, 0ms), tiedTo(std::move(owner), std::move(callback)));
}

void ManualClock::advance(Duration duration)
{
    const TimePoint end = _now + duration;
    while (!_timers.empty() && _timers.begin()->first <= end) {
        // Taken out before it runs, so the callback can add timers; one due by `end` still runs in
        // this call.
        const auto timer = _timers.extract(_timers.begin());
        _now = timer.key();
        timer.mapped()();
    }
    _now = end;
}

void ManualClock::tick()
{
    run(FRAME);
}

void ManualClock::run(Duration duration)
{
    // 40 ms makes two full frames and a shorter third, so three ticks.
    for (; duration > 0s; duration -= FRAME) {
        advance(std::min(duration, FRAME));
        onTick.dispatch();
    }
}

} // namespace tavio
