#pragma once

#include "base/Lifetime.h"
#include "platform/Clock.h"

#include <chrono>
#include <functional>

namespace tavio {

/// Tells when pictures that were asked for have not come for a while, however the connection keeps them from
/// coming: trickling, waiting for a descriptor, or failing again and again. A screen that asks must not look
/// live without them.
///
/// It holds one timer at most, however many pictures come.
class PictureWatch final : public Owner {
public:
    PictureWatch(Clock& clock, std::chrono::milliseconds limit, std::function<void()> onOverdue);

    /// Counts from now, unless it counts already: the limit runs from the first ask since the latest answer.
    void arm();

    /// Counts again from now, if it counts. Each time that the limit passes it does so by itself, after
    /// `onOverdue`.
    void restart();

    /// An answer has come.
    void disarm() { _isArmed = false; }

    bool isArmed() const { return _isArmed; }

private:
    void checkIn(std::chrono::milliseconds delay);
    void check();

    Clock& _clock;
    std::chrono::milliseconds _limit;
    std::function<void()> _onOverdue;
    bool _isArmed = false;
    bool _isChecking = false;
    Clock::TimePoint _due;
};

} // namespace tavio
