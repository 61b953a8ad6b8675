/*
 * Runs the screen that shows a single camera, and keeps its cell in step with the view's mode,
 * time and playback signals. A camera arrives by a request to show it, by a swipe through the
 * current layout or by the camera selector, and all three end in setCamera(). A swipe also turns
 * the layout to the page of the new camera, so that the rest of the program follows.
 */
#include "tessel/screens/FullScreen.h"

#include "core/Manager.h"
#include "core/context/Mediator.h"
#include "tessel/widgets/Paging.h"

namespace tavio {

FullScreen::FullScreen(Stage& stage)
    : FullScreenBase(stage)
{
}

// Called from Screen::set_mediator(), once the mediator is set; the constructor would be too early
// for this wiring.
void FullScreen::initialize()
{
    Mediator& mediator = get_mediator();
    back_btn->onPointerClick.add(mediator.onBack);
    setupCell();
    setupControls(*navMenu, *dateTime);
    mediator.view.onShowFullscreen.add(this, &FullScreen::setCamera);
    mediator.view.onPlaybackModeChange.add(this, &FullScreen::onModeChange);
}

void FullScreen::setupCell()
{
    Mediator& mediator = get_mediator();
    ViewContext& view = mediator.view;
    // A plain pointer, so that the lambdas below can copy it and don't refer to a local variable
    // after this method has returned.
    CameraCell* cell = &*fullscreenCell;
    cell->set_manager(mediator.manager);
    cell->setTime24(mediator.manager.settings.time24);
    cell->setArchivePlayback(view.isArchivePlaying);

    whenNamed(mediator.onScreenEnter, [cell] { cell->start(); });
    whenNamed(mediator.onScreenExit, [cell] { cell->stop(); });
    mediator.setting.onTime24Set.add(cell, &CameraCell::setTime24);
    view.onArchivePlay.add(cell, [cell] { cell->setArchivePlayback(true); });
    view.onArchiveStop.add(cell, [cell] { cell->setArchivePlayback(false); });
    view.onSetArchiveTime.add(cell, &CameraCell::setArchiveTime);
    view.onSetArchiveExactTime.add(cell, &CameraCell::setArchiveExactTime);

    cell->onLongClick.add(this, &FullScreen::chooseCamera);
    cell->onGesture.add(this, &FullScreen::onSwipeHandler);
}

void FullScreen::setCamera(const std::shared_ptr<Camera>& camera)
{
    // Playback may have run on since the cell was last given a time. The next camera starts where it stands.
    if (camera != fullscreenCell->get_camera() || !fullscreenCell->get_isPlaying())
        fullscreenCell->setArchiveTime(get_mediator().view.archiveTime);
    // A null camera is passed on to the cell too, but has no controls to show.
    fullscreenCell->setCamera(camera);
    if (camera)
        showControlsFor(camera);
}

// Each overlay is tied to its own mode, so the PTZ pad and the archive controls are never up
// together.
void FullScreen::onModeChange(CameraStreamMode mode)
{
    fullscreenCell->setMode(mode);
    archiveContent->set_visible(mode == CameraStreamMode::ARCHIVE);
    liveContent->set_visible(mode == CameraStreamMode::LIVE);
}

void FullScreen::onSwipeHandler(const Gesture& swipe)
{
    ViewContext& view = get_mediator().view;
    const Session* session = get_mediator().manager.connections.session;
    // While the picture is enlarged, a swipe doesn't change the camera. The later lines also rely
    // on these checks, as they dereference both the camera and the session.
    if (swipe.type != Gesture::Type::SWIPE || fullscreenCell->get_scaling() > 1
        || !fullscreenCell->get_hasCamera() || !session)
        return;

    const std::shared_ptr<ViewLayout> layout = view.currentLayout->clone();
    int index = layout->getIndex(*fullscreenCell->get_camera());
    // A direction of 0 leaves the index at the present camera. A negative index, from either the
    // lookup or the search, means there is nothing to move to.
    if (const int direction = pagingDirection(swipe))
        index = direction > 0 ? layout->getNextIndexFromSession(index, *session)
                              : layout->getPrevIndexFromSession(index, *session);
    if (index < 0)
        return;

    // The page is turned on the clone, which is then announced as the new layout. In a 2 x 2 grid,
    // a move from index 3 to 4 leaves the first page. The fullscreen camera is set before the
    // dispatch, so listeners to onLayout already find the new one.
    turnToPageOf(*layout, index);
    view.currentFullscreenCamera = session->get_devices().getDevice(layout->bindings[index]->deviceId);
    view.onLayout.dispatch(layout);
    setCamera(view.currentFullscreenCamera);
}

// The listener is added before the selector is asked for, and hears one selection only.
void FullScreen::chooseCamera()
{
    get_mediator().view.onCameraSelected.addOnce(this, &FullScreen::setCamera);
    get_mediator().view.onDisplayCameraSelect.dispatch();
}

} // namespace tavio
