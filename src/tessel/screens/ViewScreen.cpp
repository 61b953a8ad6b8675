/*
 * Drives the camera grid and what surrounds it: the menus, the Live and Archive tabs, the paging
 * and the title. After initialize has wired it, it reacts to signals of the Mediator and its view
 * context. A new session goes to the grid first, then a layout is dispatched, which onLayout hands
 * to the grid before it fits the controls to the first cell. Cameras that come late are gathered
 * and taken in on the next clock tick. Several handlers read currentMode and currentLayout from
 * the shared view context.
 */
#include "tessel/screens/ViewScreen.h"

#include "core/Manager.h"
#include "core/context/Mediator.h"
#include "tessel/widgets/Paging.h"

#include <QTextBoundaryFinder>

namespace tavio {

using enum CameraStreamMode;

ViewScreen::ViewScreen(Stage& stage)
    : ViewScreenBase(stage)
{
}

void ViewScreen::initialize()
{
    Mediator& mediator = get_mediator();
    // This stays ahead of setupMenu, whose listener on the date display has to be newer than the
    // one that opens the date picker.
    setupControls(*archiveControl, *dateTimeDisplay);
    setupGrid();
    setupMenu();
    setupModeToggle(*liveView_btn, LIVE);
    setupModeToggle(*archiveView_btn, ARCHIVE);

    whenNamed(mediator.onScreenEnter, [this] { onEnter(); });
    whenNamed(mediator.onScreenExit, [this] { onExit(); });
    mediator.onOrientation.add(this, &ViewScreen::onOrientation);
    if (const auto orientation = mediator.get_currentOrientation()) // The screen may come after the first.
        onOrientation(*orientation);
    mediator.view.onSession.add(this, &ViewScreen::onSession);
    mediator.view.onKillSession.add(this, &ViewScreen::onKillSession);
    mediator.view.onClearLayout.add(this, [this] { cameraGrid->clearLayout(); });
    mediator.view.onLayout.add(this, &ViewScreen::onLayout);
    mediator.view.onPlaybackModeChange.add(this, &ViewScreen::onModeChange);
}

void ViewScreen::setupGrid()
{
    Mediator& mediator = get_mediator();
    ViewContext& view = mediator.view;
    // The view context gets a plain pointer to the grid, while the widget itself remains this
    // screen's field.
    CameraGrid* grid = view.grid = &*cameraGrid;
    grid->set_manager(mediator.manager);
    grid->setArchivePlayback(view.isArchivePlaying);
    grid->setTime24(mediator.manager.settings.time24);

    mediator.setting.onTime24Set.add(grid, &CameraGrid::setTime24);
    view.onSetArchiveTime.add(grid, &CameraGrid::setArchiveTime);
    view.onSetArchiveExactTime.add(grid, &CameraGrid::setArchiveExactTime);
    view.onArchivePlay.add(grid, [grid] { grid->setArchivePlayback(true); });
    view.onArchiveStop.add(grid, [grid] { grid->setArchivePlayback(false); });
    view.onShowBorders.add(grid, &CameraGrid::showBorders);
    view.onHideBorders.add(grid, &CameraGrid::hideBorders);
    view.onEnablePlayback.add(grid, &CameraGrid::enablePlayback);

    grid->onSwipe.add(this, &ViewScreen::turnPage);
    grid->onCellClick.add(view.onCellClick);
    grid->onCellLongClick.add(this, [&view](CameraCell& cell, int index) {
        // The index goes out first, so that listeners to the long click can count on the cell
        // having been assigned.
        view.onAssignCell.dispatch(index);
        view.onCellLongClick.dispatch(cell, index);
    });
}

void ViewScreen::setupMenu()
{
    ViewContext& view = get_mediator().view;
    for (DButton* button : std::initializer_list<DButton*>{&*camera_btn, &*view_btn, &*snapshot_btn,
                                                           &*dropdown_btn, &*dateTimeDisplay})
        setupMenuButton(*button);

    // Makes the tap handler for a button that opens a popup: it drops a pending choice, disables
    // the menu buttons, then opens. The buttons stay disabled until someone dispatches true, as
    // onEnter does. The signal is captured by reference, so it must outlive the button's listener.
    const auto opens = [&view](Signal<>& opener) {
        return [&view, &opener] {
            view.onChooseCancel.dispatch();
            view.onSetEnableMenuButtons.dispatch(false);
            opener.dispatch();
        };
    };
    back_btn->onPointerClick.add(get_mediator().onBack);
    camera_btn->onPointerClick.add(this, [&view] {
        view.onChooseCancel.dispatch();
        view.onAssignCamera.dispatch();
    });
    view_btn->onPointerClick.add(this, opens(view.onDisplayViewSelect));
    snapshot_btn->onPointerClick.add(view.onSnapshotRequest);
    dropdown_btn->onPointerClick.add(this, opens(view.onDisplayDropdown));
    // Newer than the listener that opens the date picker, so it runs before that.
    dateTimeDisplay->onPointerClick.add(this, [&view] { view.onSetEnableMenuButtons.dispatch(false); });
}

void ViewScreen::setupMenuButton(DButton& button)
{
    get_mediator().view.onSetEnableMenuButtons.add(&button, &Widget::set_inputEnabled);
}

void ViewScreen::setupModeToggle(DToggle& toggle, CameraStreamMode mode)
{
    ViewContext& view = get_mediator().view;
    toggle.set_selected(view.currentMode == mode);
    // Both toggles listen to the same signal and compare it with their own mode, so a change to
    // ARCHIVE selects one and clears the other, wherever it came from. The tap below merely
    // requests a mode.
    view.onPlaybackModeChange.add(
        this, [&toggle, mode](CameraStreamMode now) { toggle.set_selected(now == mode); });
    toggle.onPointerClick.add(this, [&view, mode] {
        // Live means that a tap on a cell opens its camera full screen, whatever was asked before.
        if (mode == LIVE)
            view.onChooseCancel.dispatch();
        view.onRequestMode.dispatch(mode);
    });
}

void ViewScreen::onEnter()
{
    ViewContext& view = get_mediator().view;
    _isActive = true;
    view.onEnablePlayback.dispatch(true);
    view.onSetEnableMenuButtons.dispatch(true);
    cameraGrid->setArchiveTime(view.archiveTime);
    // A grid of several cells comes back in Live, while a single cell keeps the mode it had.
    if (cellCount(*view.currentLayout) > 1)
        view.onRequestMode.dispatch(LIVE);
}

void ViewScreen::onExit()
{
    _isActive = false;
    get_mediator().view.onEnablePlayback.dispatch(false);
}

/// The session may be on its way out of memory.
void ViewScreen::onKillSession()
{
    // The waiting tick listener holds a reference to the session, so it has to go before the
    // session does, along with the cameras gathered for it.
    _lateCamerasDue.renew();
    _lateCameras.clear();
    cameraGrid->clearLayout();
    cameraGrid->set_session(nullptr);
}

void ViewScreen::onSession(Session& session)
{
    ViewContext& view = get_mediator().view;
    cameraGrid->set_session(&session);
    _lateCamerasDue.renew();
    _lateCameras.clear();
    // Otherwise a default layout of the session before could still take in cameras of this one.
    _growingLayout.reset();
    session.onDeviceEvent.add(
        this, [this, &session](const DeviceEvent& event) { onLateCameras(session, event.devices); });
    const CameraList cameras = sortedByTitle(session.get_devices().getCameras());
    // A remembered layout is restored without setting _growingLayout, so late cameras fill the
    // cells that name them but aren't appended to it.
    if (const std::shared_ptr<ViewLayout> layout = session.info->lastLayout) {
        layout->bindMissing(cameras);
        view.onLayout.dispatch(layout);
    } else {
        startDefaultLayout(cameras);
    }
    // This follows the layout because onModeChange counts the cells of the current layout to
    // decide whether the live controls show.
    view.onPlaybackModeChange.dispatch(LIVE);
    trimTitle(session.info->name);
}

/// It grows with the cameras of servers that answer later, until the user moves on to another layout.
void ViewScreen::startDefaultLayout(const CameraList& cameras)
{
    _growingLayout = std::make_shared<ViewLayout>(3, 2);
    _growingLayout->bindInOrder(cameras);
    get_mediator().view.onLayout.dispatch(_growingLayout);
}

/// A long central list gives its camera lists in bursts, and each change of the layout saves it. So the grid
/// takes in those of a display frame at once.
void ViewScreen::onLateCameras(const Session& session, const CameraList& cameras)
{
    // A list that already holds cameras means that a tick is booked. If events bring 2, 0 and 4
    // cameras before the next tick, the first books it, the others just append, and all 6 are
    // taken in together. An event with no cameras books nothing.
    const bool isDue = !_lateCameras.empty();
    std::ranges::copy(sortedByTitle(cameras), std::back_inserter(_lateCameras));
    if (!isDue && !_lateCameras.empty())
        get_mediator().manager.platform.clock.onTick.addOnce(_lateCamerasDue,
                                                             [this, &session] { takeLateCameras(session); });
}

/// A layout may also name cameras of a server that answers later. Their cells fill when it does.
void ViewScreen::takeLateCameras(const Session& session)
{
    _lateCamerasDue.renew();
    // The list is emptied before anything is dispatched, so cameras that arrive from here on book
    // a tick of their own.
    const CameraList cameras = std::exchange(_lateCameras, {});
    ViewContext& view = get_mediator().view;
    if (_growingLayout && view.currentLayout == _growingLayout) {
        _growingLayout->bindAll(cameras);
        view.onLayout.dispatch(_growingLayout);
    }

    // This is a copy of the pointer, to compare with after the grid has looked up its cameras
    // again. The controls are refitted only if the first cell's camera has changed, for instance
    // from none to one that came late.
    const std::shared_ptr<Camera> before = targetCell().get_camera();
    cameraGrid->set_session(&session);
    if (targetCell().get_camera() != before)
        followFirstCell(*view.currentLayout);
}

void ViewScreen::onLayout(const std::shared_ptr<ViewLayout>& layout)
{
    ViewContext& view = get_mediator().view;
    // Archive gives way to Live for a layout with several columns and several rows, such as 3 by
    // 2. A single row or column, such as 3 by 1, stays in Archive.
    if (_isActive && view.currentMode == ARCHIVE && layout->width > 1 && layout->height > 1)
        view.onPlaybackModeChange.dispatch(LIVE);

    // The first cell still has its old camera here; after setLayout the cancel could reach another
    // one.
    targetCell().ptzCancel();
    const std::shared_ptr<Camera> before = targetCell().get_camera();
    cameraGrid->setLayout(layout);
    // Playback may have run on since the cells were last given a time. The next camera starts where it
    // stands.
    if (view.currentMode == ARCHIVE && targetCell().get_camera() != before)
        cameraGrid->setArchiveTime(view.archiveTime);
    followFirstCell(*layout);
}

void ViewScreen::followFirstCell(const ViewLayout& layout)
{
    // With no camera in the first cell, the controls stay as they were.
    if (const std::shared_ptr<Camera>& camera = targetCell().get_camera()) {
        liveContent->set_visible(get_mediator().view.currentMode == LIVE && cellCount(layout) == 1);
        showControlsFor(camera);
    }
}

void ViewScreen::onModeChange(CameraStreamMode mode)
{
    cameraGrid->setMode(mode);
    archiveContent->set_visible(mode == ARCHIVE);
    liveContent->set_visible(mode == LIVE && cellCount(*get_mediator().view.currentLayout) == 1);
}

void ViewScreen::onOrientation(Orientation orientation)
{
    cameraGrid->setOrientation(orientation);
    viewLandscapeMenu->set_visible(orientation == Orientation::LANDSCAPE);
    viewPortraitMenu->set_visible(orientation == Orientation::PORTRAIT);
}

void ViewScreen::turnPage(int direction, std::optional<int> swipedCell)
{
    const Session* session = get_mediator().manager.connections.session;
    // A swipe on a cell that is zoomed in doesn't turn the page. A call without a cell skips that
    // test.
    if (!session || (swipedCell && cameraGrid->getCellAt(*swipedCell).get_scaling() > 1))
        return;

    // The page is turned on a copy, so the layout on display isn't altered, and a default layout
    // stops growing once the copy is current. For 3 by 2 cells at offset 6, the search forwards
    // starts from 6 + 6 - 1 = 11, and backwards from 6. A negative result leaves the page as it
    // is.
    const std::shared_ptr<ViewLayout> layout = get_mediator().view.currentLayout->clone();
    const int index = direction > 0
                          ? layout->getNextIndexFromSession(layout->offset + cellCount(*layout) - 1, *session)
                          : layout->getPrevIndexFromSession(layout->offset, *session);
    if (index >= 0) {
        turnToPageOf(*layout, index);
        get_mediator().view.onLayout.dispatch(layout);
    }
}

void ViewScreen::onResize()
{
    // It starts again from the full name, not from the text on the label, so a wider screen gets
    // its letters back.
    if (const Session* session = get_mediator().manager.connections.session)
        trimTitle(session->info->name);
}

void ViewScreen::trimTitle(const QString& text)
{
    const Label& label = viewServerTitle_txt->get_label();
    const double room = titleRoom();
    QString title = text;
    if (label.widthOf(text) > room) {
        title = "...";
        // The cut falls between graphemes, so a letter keeps its accents and a surrogate pair
        // stays whole. If "Gar..." fits and "Gard..." doesn't, "Garden" becomes "Gar..."; if not
        // even one letter fits, "..." remains.
        QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
        while (letters.toNextBoundary() > 0 && label.widthOf(text.left(letters.position()) + "...") <= room)
            title = text.left(letters.position()) + "...";
    }
    viewServerTitle_txt->set_text(title);
}

} // namespace tavio
