#pragma once

#include "base/Date.h"
#include "base/Lifetime.h"
#include "base/Signal.h"

#include <chrono>
#include <functional>

namespace tavio {

using namespace std::chrono_literals;

/// Time as the device gives it: two clocks, one-shot timers and the per-frame tick.
class Clock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Duration = TimePoint::duration;

    virtual ~Clock() = default;

    /// The monotonic clock.
    virtual TimePoint now() const = 0;

    /// The wall clock.
    virtual Date date() const = 0;

    /// Calls back once, from the event loop, unless the owner is gone by then. To cancel a timer, give it a
    /// Lifetime of its own and renew that.
    virtual void after(Watch owner, std::chrono::milliseconds delay, std::function<void()> callback) = 0;

    /// Once for each display frame.
    Signal<> onTick;
};

} // namespace tavio
