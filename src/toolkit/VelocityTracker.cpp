/*
 * Takes the average velocity between the oldest and newest of the recent samples.
 */
#include "toolkit/VelocityTracker.h"

namespace tavio {

void VelocityTracker::add(Clock::TimePoint time, QPointF position)
{
    // A repeated position adds no sample, so lastMove keeps the time of the last change.
    if (!_samples.empty() && _samples.back().position == position)
        return;
    _samples.push_back({time, position});
    // Two samples stay however old they are.
    while (_samples.size() > 2 && time - _samples.front().time > 200ms)
        _samples.pop_front();
}

QPointF VelocityTracker::velocity() const
{
    if (_samples.empty())
        return {};
    const std::chrono::duration<double> span = _samples.back().time - _samples.front().time;
    return span > 0s ? (_samples.back().position - _samples.front().position) / span.count() : QPointF();
}

} // namespace tavio
