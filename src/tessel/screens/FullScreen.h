#pragma once

#include "tessel/screens/FullScreenBase.h"

namespace tavio {

/// One camera over the whole screen. A swipe moves on through the layout, a long press chooses any camera.
class FullScreen final : public FullScreenBase {
public:
    explicit FullScreen(Stage& stage);

private:
    void initialize() override;
    CameraCell& targetCell() override { return *fullscreenCell; }

    void setupCell();
    void setCamera(const std::shared_ptr<Camera>& camera);
    void onModeChange(CameraStreamMode mode);
    void onSwipeHandler(const Gesture& swipe);
    void chooseCamera();
};

} // namespace tavio
