#pragma once

#include "platform/Clock.h"

#include <map>

namespace tavio {

/// A clock that moves only when a test says so. Its wall clock starts on 5 March 2024 at 14:07:09.
class ManualClock final : public Clock {
public:
    static constexpr Duration FRAME = std::chrono::nanoseconds(1s) / 60;

    TimePoint now() const override { return _now; }
    Date date() const override;
    void after(Watch owner, std::chrono::milliseconds delay, std::function<void()> callback) override;

    /// Those that have not run yet, whether their owners are alive or not.
    std::size_t pendingTimers() const { return _timers.size(); }

    /// Moves on, and runs each timer at its moment. Does not tick.
    void advance(Duration duration);

    /// Moves on by one frame and ticks.
    void tick();

    /// Moves on with a tick after every frame, and one at the end.
    void run(Duration duration);

private:
    TimePoint _now{1h};
    TimePoint _start = _now;
    Date _startDate = LocalTime{2024, 2, 5, 14, 7, 9}.toDate();
    std::multimap<TimePoint, std::function<void()>> _timers;
};

} // namespace tavio
