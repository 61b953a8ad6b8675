#pragma once

#include "base/Lifetime.h"
#include "platform/Clock.h"

#include <QEasingCurve>

#include <functional>

namespace tavio {

struct Motion {
    Clock::Duration duration{};
    QEasingCurve::Type easing = QEasingCurve::OutExpo;
};

/// Animates one property on the per-frame tick.
class Tween {
public:
    /// Calls `step` with the eased progress, which ends at 1, and then `onComplete`. Takes the place of a run
    /// under way without completing it. A run of no duration ends at once.
    void start(Clock& clock, Motion motion, std::function<void(double)> step,
               std::function<void()> onComplete = {});

    void stop() { _run.renew(); }

private:
    Lifetime _run;
};

} // namespace tavio
