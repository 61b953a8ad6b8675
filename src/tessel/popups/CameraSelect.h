#pragma once

#include "broadcast/Camera.h"
#include "tessel/popups/PopupFrame.h"
#include "toolkit/Scroll.h"

namespace tavio {

class CameraSelectBase : public Popup {
protected:
    CameraSelectBase(Stage& stage, Mediator& mediator);

    Field<VBox> viewList_box{"viewList_box"};
    Field<DText> list_title{"list_title"};
    Field<Scroll> cameraSelect_scroll{"cameraSelect_scroll"};
    Field<VBox> cameraSelect_container{"cameraSelect_container"};
    Field<DButton> cancel_btn{"cancel_btn"};
};

/// Lists the cameras of the current session, and answers with the one that is tapped.
class CameraSelect final : public CameraSelectBase {
public:
    CameraSelect(Stage& stage, Mediator& mediator);

private:
    void onFree() override;
    void populateCameraList();
    void addRow(const std::shared_ptr<Camera>& camera);
};

} // namespace tavio
