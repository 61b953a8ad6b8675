#pragma once

#include "base/Date.h"

#include <optional>

namespace tavio::demo {

/// A stretch of time in which nothing was recorded. `to` is recorded again.
struct Gap {
    Date from;
    Date to;
};

/// Which frames are recorded: ten a second, from 1970 until now, but for the gap.
struct Archive {
    static constexpr std::chrono::milliseconds FRAME_INTERVAL{100};

    Date now;
    std::optional<Gap> gap;

    /// The frame that shows at a time.
    std::optional<Date> frameAt(Date time) const;

    /// The neighbour of the frame at a time, across the gap if need be.
    std::optional<Date> step(Date time, bool isForward) const;
};

} // namespace tavio::demo
