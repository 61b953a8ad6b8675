#pragma once

#include "net/HttpSocketRequest.h"
#include "tessel/screens/Screen.h"
#include "tessel/widgets/CameraCell.h"
#include "tessel/widgets/DateTimeDisplay.h"
#include "tessel/widgets/NavigationMenu.h"

namespace tavio {

/// What the two screens that show cameras have alike: the PTZ pad, the frame step, the archive bar and the
/// wiring of the badge.
class CameraScreen : public Screen {
protected:
    using Screen::Screen;

    /// The cell that the pad and the frame step act on.
    virtual CameraCell& targetCell() = 0;

    // For the screens' trees. Both overlays cover their parent, and take touches only on their buttons.
    Setting<Widget> ptzPad();
    template <std::derived_from<Button> StepButton>
    Setting<Widget> archiveOverlay(const Setting<Widget>& navigationBar);

    void setupControls(NavigationMenu& navigationBar, DateTimeDisplay& badge);

    /// Shows the controls that the camera has, as far as is known, and asks its server for the rest.
    void showControlsFor(const std::shared_ptr<Camera>& camera);

    Field<Widget> archiveContent{"archiveContent"};
    Field<Widget> liveContent{"liveContent"};

private:
    void setupPtzPad();
    void setupArchiveBar(NavigationMenu& bar);
    void setupBadge(DateTimeDisplay& badge);
    void requestArchiveDate();

    void onPanDown(int direction) { targetCell().ptzPan(direction); }
    void onTiltDown(int direction) { targetCell().ptzTilt(direction); }
    void onZoomDown(int direction) { targetCell().ptzZoom(direction); }
    void onPtzUp() { targetCell().ptzCancel(); }
    void updatePtzControls(const CameraCapabilities& capabilities);
    void requestPtzCapabilities(const std::shared_ptr<Camera>& camera);
    void onPtzCapabilities(const std::shared_ptr<Camera>& camera, const HttpSocketRequest& reply);

    void updateArchiveStep(const Camera& camera);
    void archiveSeek(bool forward);
    void onArchiveSeekComplete(const HttpSocketRequest& reply);

    Field<Button> archiveLeft_btn{"archiveLeft_btn"};
    Field<Button> archiveRight_btn{"archiveRight_btn"};
    Field<HBox> panControls{"panControls"};
    Field<DButton> ptzLeft_btn{"ptzLeft_btn"};
    Field<DButton> ptzRight_btn{"ptzRight_btn"};
    Field<VBox> tiltControls{"tiltControls"};
    Field<DButton> ptzUp_btn{"ptzUp_btn"};
    Field<DButton> ptzDown_btn{"ptzDown_btn"};
    Field<HBox> zoomControls{"zoomControls"};
    Field<DButton> ptzIn_btn{"ptzIn_btn"};
    Field<DButton> ptzOut_btn{"ptzOut_btn"};
};

} // namespace tavio
