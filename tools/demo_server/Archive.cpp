/*
 * Finds the frame at a given time, or its neighbour either way, on a fixed grid of frame times
 * that a gap may interrupt.
 */
#include "demo_server/Archive.h"

namespace tavio::demo {

namespace {

/// A client that plays the archive at the present may run a little ahead.
constexpr std::chrono::seconds CLOCK_SKEW(5);

Date startOfFrame(Date time)
{
    return time - time.time_since_epoch() % Archive::FRAME_INTERVAL;
}

bool isIn(const std::optional<Gap>& gap, Date time)
{
    return gap && time >= gap->from && time < gap->to;
}

} // namespace

std::optional<Date> Archive::frameAt(Date time) const
{
    if (time < Date() || time > now + CLOCK_SKEW || isIn(gap, time))
        return std::nullopt;
    return startOfFrame(time);
}

std::optional<Date> Archive::step(Date time, bool isForward) const
{
    const Date next = startOfFrame(time) + (isForward ? FRAME_INTERVAL : -FRAME_INTERVAL);
    if (!isIn(gap, next))
        return frameAt(next);
    constexpr std::chrono::milliseconds INSTANT(1);
    // Forward gives the first frame that starts at or after the gap's end, backward the last that
    // starts before the gap: with a 40 ms interval and a gap from 1,000 to 2,010 ms, 2,040 and
    // 960.
    return frameAt(isForward ? gap->to + FRAME_INTERVAL - INSTANT : gap->from - INSTANT);
}

} // namespace tavio::demo
