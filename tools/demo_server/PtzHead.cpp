#include "demo_server/PtzHead.h"

#include <algorithm>

namespace tavio::demo {

namespace {

constexpr std::chrono::duration<double> CENTRE_TO_END(5);

} // namespace

void PtzHead::command(const QString& name, int direction, Date now)
{
    _start = aimAt(now);
    _since = now;
    const double sign = std::clamp(direction, -1, 1);
    // On the wire, zooming in is the negative direction.
    _direction = {name == "pan" ? sign : 0, name == "tilt" ? sign : 0, name == "zoom" ? -sign : 0};
}

Aim PtzHead::aimAt(Date now) const
{
    const double travel = (now - _since) / CENTRE_TO_END;
    const auto along = [&](double Aim::*axis) {
        return std::clamp(_start.*axis + _direction.*axis * travel, -1.0, 1.0);
    };
    return {along(&Aim::pan), along(&Aim::tilt), along(&Aim::zoom)};
}

} // namespace tavio::demo
