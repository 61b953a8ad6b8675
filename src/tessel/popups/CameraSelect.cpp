/*
 * Builds a pop-up with one button per camera of the current session and sends the tapped camera
 * out through mediator.view.onCameraSelected. The base constructor creates the widgets, so the
 * derived one can fill the list and hook up Cancel. Cancel closes without dispatching a camera.
 */
#include "tessel/popups/CameraSelect.h"

#include "core/Manager.h"
#include "core/context/Mediator.h"

namespace tavio {

using namespace props;

CameraSelectBase::CameraSelectBase(Stage& stage, Mediator& mediator)
    : Popup(stage, mediator)
{
    // clang-format off
    configure(*this, {
        child(viewList_box, PANEL_STYLE, {panelSize(LIST_PANEL_HEIGHT),
            child(list_title, {title(), localeId("UI_TXT_CAMERAS")}),
            child(cameraSelect_scroll, "ViewSelect", {h(REST),
                child(cameraSelect_container, {w(100_pct)}),
            }),
            buttonRow(cancel_btn, "UI_BTN_CANCEL"),
        }),
    });
    // clang-format on
}

CameraSelect::CameraSelect(Stage& stage, Mediator& mediator)
    : CameraSelectBase(stage, mediator)
{
    populateCameraList();
    cancel_btn->onPointerClick.add(this, &CameraSelect::close);
}

/// A requester that got no answer must not get the next one's.
void CameraSelect::onFree()
{
    mediator.view.onCameraSelected.removeAll();
}

void CameraSelect::populateCameraList()
{
    const Session* session = mediator.manager.connections.session;
    // Without a session the list stays empty and only Cancel is left to tap.
    if (!session)
        return;
    for (const auto& vms : session->get_devices().get_servers()) {
        for (const auto& camera : sortedByTitle(vms->cameras))
            addRow(camera);
    }
    // Five rows take 5 * 48 = 240 and fit into 243; a sixth makes 288, and the panel grows.
    if (cameraSelect_container->get_children().size() * ROW_HEIGHT > LIST_HEIGHT)
        viewList_box->set_height(92_pct);
}

void CameraSelect::addRow(const std::shared_ptr<Camera>& camera)
{
    auto& button = add<DButton>(*cameraSelect_container, "ListItem", {row(), text(camera->get_title())});
    button.onPointerClick.add(this, [this, camera] {
        // Dispatch comes before close(), because onFree() removes the listeners that wait for the
        // camera.
        mediator.view.onCameraSelected.dispatch(camera);
        close();
    });
}

} // namespace tavio
