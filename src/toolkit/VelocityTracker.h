#pragma once

#include "platform/Clock.h"

#include <QPointF>

#include <deque>

namespace tavio {

/// Measures how fast a finger moved over the last 0.2 s of its way.
class VelocityTracker {
public:
    void add(Clock::TimePoint time, QPointF position);

    /// In the positions' unit per second.
    QPointF velocity() const;

    Clock::TimePoint lastMove() const { return _samples.empty() ? Clock::TimePoint() : _samples.back().time; }

private:
    struct Sample {
        Clock::TimePoint time;
        QPointF position;
    };

    std::deque<Sample> _samples;
};

} // namespace tavio
