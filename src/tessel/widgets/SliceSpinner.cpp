/*
 * Steps through numbered pictures on the clock's ticks, listening only while shown.
 */
#include "tessel/widgets/SliceSpinner.h"

namespace tavio {

SliceSpinner::SliceSpinner(Stage& stage)
    : DBmp(stage)
{
    set_spinnerFrame(1);
}

void SliceSpinner::set_spinnerFrame(int frame)
{
    // With 12 frames, 13 gives 1 and 0 gives 12.
    _spinnerFrame = frame > spinnerTotalFrames ? 1 : frame < 1 ? spinnerTotalFrames : frame;
    set_src(QString("spinner/%1.png").arg(_spinnerFrame));
}

void SliceSpinner::onShownChange(bool isShown)
{
    // Time spent hidden must not count towards the next step.
    _steppedAt = clock().now();
    if (isShown)
        clock().onTick.add(this, &SliceSpinner::onTick);
    else
        clock().onTick.remove(this, &SliceSpinner::onTick);
}

void SliceSpinner::onTick()
{
    if (clock().now() - _steppedAt > secondsPerFrame) {
        // Adding one step keeps the remainder: after 70 ms, 20 stay counted.
        _steppedAt += secondsPerFrame;
        set_spinnerFrame(_spinnerFrame + 1);
    }
}

} // namespace tavio
