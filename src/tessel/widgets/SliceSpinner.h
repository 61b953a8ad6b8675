#pragma once

#include "tessel/controls/DBmp.h"

namespace tavio {

/// The loading spinner. It turns while it is in view.
class SliceSpinner final : public DBmp {
public:
    explicit SliceSpinner(Stage& stage);

    /// From 1 to `spinnerTotalFrames`. A value past either end wraps to the other.
    int get_spinnerFrame() const { return _spinnerFrame; }
    void set_spinnerFrame(int frame);

    Clock::Duration secondsPerFrame = 50ms;
    int spinnerTotalFrames = 12;

private:
    void onShownChange(bool isShown) override;
    void onTick();

    int _spinnerFrame = 1;
    Clock::TimePoint _steppedAt;
};

} // namespace tavio
