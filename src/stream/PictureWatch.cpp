#include "stream/PictureWatch.h"

#include <utility>

namespace tavio {

PictureWatch::PictureWatch(Clock& clock, std::chrono::milliseconds limit, std::function<void()> onOverdue)
    : _clock(clock)
    , _limit(limit)
    , _onOverdue(std::move(onOverdue))
{
}

void PictureWatch::arm()
{
    if (!std::exchange(_isArmed, true))
        restart();
}

void PictureWatch::restart()
{
    if (!_isArmed)
        return;
    _due = _clock.now() + _limit;
    checkIn(_limit);
}

/// A timer that is set already is left to run, and looks again when it does.
void PictureWatch::checkIn(std::chrono::milliseconds delay)
{
    if (std::exchange(_isChecking, true))
        return;
    _clock.after(this, delay, [this] { check(); });
}

void PictureWatch::check()
{
    _isChecking = false;
    if (!_isArmed)
        return;
    if (const auto remaining = _due - _clock.now(); remaining > 0s) {
        checkIn(std::chrono::ceil<std::chrono::milliseconds>(remaining));
        return;
    }
    restart();
    const auto onOverdue = _onOverdue; // It may destroy the watch.
    onOverdue();
}

} // namespace tavio
