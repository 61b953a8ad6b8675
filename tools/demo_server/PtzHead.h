#pragma once

#include "base/Date.h"

#include <QString>

namespace tavio::demo {

/// Where a camera points. Each axis runs from -1 to 1, and 0 is where it starts.
struct Aim {
    double pan = 0;  ///< Positive is to the right.
    double tilt = 0; ///< Positive is up.
    double zoom = 0; ///< Positive is closer.

    bool operator==(const Aim&) const = default;
};

/// The motors of a camera. They run from a command until the next one, or until the end of their travel.
class PtzHead {
public:
    /// Any command but "pan", "tilt" and "zoom" stops the head.
    void command(const QString& name, int direction, Date now);

    Aim aimAt(Date now) const;
    bool isMoving() const { return _direction != Aim(); }

private:
    Aim _start;
    Aim _direction;
    Date _since;
};

} // namespace tavio::demo
