/*
 * Turns the time since the start into eased progress on each clock tick, under a lifetime that
 * stop or a new start renews.
 */
#include "toolkit/Tween.h"

namespace tavio {

void Tween::start(Clock& clock, Motion motion, std::function<void(double)> step,
                  std::function<void()> onComplete)
{
    stop();
    auto advance = [this, &clock, motion, start = clock.now(), step = std::move(step),
                    onComplete = std::move(onComplete)] {
        const std::chrono::duration<double> elapsed = clock.now() - start;
        if (elapsed < motion.duration) {
            step(QEasingCurve(motion.easing).valueForProgress(elapsed / motion.duration));
            return;
        }
        // Stopping comes first, so a new run that onComplete starts on this tween is not ended
        // here.
        stop();
        step(1);
        if (onComplete)
            onComplete();
    };

    if (motion.duration > 0s)
        clock.onTick.add(_run, std::move(advance));
    else
        advance();
}

} // namespace tavio
