#pragma once

#include "platform/Clock.h"

#include <QTimer>

#include <cstdint>
#include <map>
#include <utility>

namespace tavio {

/// Runs all its one-shot timers on one system timer, armed for the earliest of them, so that thousands of
/// them cost no more than a few: every request has one.
class SystemClock final : public Clock {
public:
    SystemClock();

    TimePoint now() const override;
    Date date() const override;
    void after(Watch owner, std::chrono::milliseconds delay, std::function<void()> callback) override;

private:
    struct Pending {
        Watch owner;
        std::function<void()> callback;
    };

    /// Of timers due at the same moment, the one set first runs first.
    using Key = std::pair<TimePoint, std::uint64_t>;

    void runDue();
    void arm();

    QTimer _ticker;
    QTimer _timer;
    std::map<Key, Pending> _pending;
    std::uint64_t _count = 0;
};

} // namespace tavio
