/*
 * Turns the view's signals about cells into a fullscreen picture, a camera assignment, a switch to
 * the archive or a snapshot. An action that needs a cell dispatches onChooseCell, which comes back
 * to beginCellSelection; the next fitting tap ends the choice and runs the action's callback. One
 * choice at most is pending, in _cellSelection, and meanwhile a tap does not open fullscreen.
 * Layout changes are made on a clone and sent out through onLayout, so the current layout is not
 * edited in place.
 */
#include "app/CellActions.h"

#include "core/Manager.h"
#include "platform/PNGEncoder.h"
#include "platform/PictureDecoder.h"
#include "tessel/widgets/CameraGrid.h"
#include "tessel/widgets/Paging.h"

namespace tavio {

namespace {

// Colons and spaces are replaced in the title as well as in the time: "Gate 2" at 14:03:09 gives a
// name that starts with Screenshot_Gate_2_ and ends with 14-03-09.png.
QString snapshotName(const QString& cameraTitle, Date date)
{
    QString name = "Screenshot_" + cameraTitle + u'_' + formatDate(date, "%Y-%m-%d %H:%M:%S");
    return name.replace(u':', u'-').replace(u' ', u'_') + ".png";
}

} // namespace

CellActions::CellActions(Mediator& mediator, const TesselContext& shell)
    : _mediator(mediator)
    , _view(mediator.view)
    , _shell(shell)
{
    _view.onAssignCamera.add(
        this, [this] { askForCamera(std::bind_front(&CellActions::assignToChosenCell, this)); });
    _view.onAssignCell.add(this, [this](int index) {
        askForCamera([this, index](const std::shared_ptr<Camera>& camera) { assign(camera, index); });
    });
    _view.onChooseCell.add(this, &CellActions::beginCellSelection);
    _view.onChooseCancel.add(this, &CellActions::clearCellSelection);
    _view.onCellClick.add(this, &CellActions::cellToFullscreen);
    _view.onRequestMode.add(this, &CellActions::requestMode);
    _view.onSnapshotRequest.add(this, &CellActions::onSnapshotRequest);

    // A choice left pending would take the first tap in the next server's grid, and act there.
    _view.onKillSession.add(this, &CellActions::clearCellSelection);
    _view.onKillSession.add(this, &CellActions::dropSnapshot);
    _mediator.onScreenEnter.add(this, [this](const QString& screen) {
        if (screen == Screen::LOGIN)
            dropSnapshot();
    });
}

bool CellActions::isViewShown() const
{
    return _shell.get_currentScreen().get_name() == Screen::VIEW;
}

void CellActions::beginCellSelection(CellSelection selection)
{
    // Clearing comes before the removal below because it puts cellToFullscreen back on
    // onCellClick; in the other order, the choosing tap would open fullscreen too.
    clearCellSelection();
    _view.onCellClick.remove(this, &CellActions::cellToFullscreen);
    _mediator.onToastMessage.dispatch("UI_TXT_SELECT_CAMERA", {});
    _view.onShowBorders.dispatch(selection.requiresCamera);
    // A tap on an empty cell is ignored when a camera is required, and the choice stays open. The
    // lambda copies the selection before its handler is known, so only the copy kept in
    // _cellSelection can be used to remove the listener.
    selection.handler = _view.onCellClick.add(this, [this, selection](CameraCell& cell, int index) {
        if (!selection.requiresCamera || cell.get_hasCamera()) {
            clearCellSelection();
            selection.cb(cell, index);
        }
    });
    _cellSelection = std::move(selection);
}

void CellActions::clearCellSelection()
{
    // The field is emptied before onHideBorders goes out, so clearing twice hides the borders
    // once.
    if (const auto selection = std::exchange(_cellSelection, std::nullopt)) {
        _view.onCellClick.remove(selection->handler);
        _view.onHideBorders.dispatch();
    }
    _view.onCellClick.add(this, &CellActions::cellToFullscreen);
}

void CellActions::cellToFullscreen(const CameraCell& cell, int /*index*/)
{
    if (cell.get_hasCamera()) {
        _view.onShowFullscreen.dispatch(cell.get_camera());
        _mediator.onShowScreen.dispatch(Screen::FULLSCREEN);
    }
}

void CellActions::askForCamera(std::function<void(const std::shared_ptr<Camera>&)> onChosen)
{
    // The listener is in place before the selection is displayed, so even an immediate answer
    // reaches it.
    _view.onCameraSelected.addOnce(this, std::move(onChosen));
    _view.onDisplayCameraSelect.dispatch();
}

void CellActions::assignToChosenCell(const std::shared_ptr<Camera>& camera)
{
    // A page with one cell leaves nothing to choose, so the camera goes straight to index 0.
    if (cellCount(*_view.currentLayout) == 1)
        assign(camera, 0);
    else
        _view.onChooseCell.dispatch(
            {CellSelectionType::ASSIGN, [this, camera](CameraCell&, int index) { assign(camera, index); }});
}

/// The layout is taken when the cell is, since the user may have turned the page while choosing.
void CellActions::assign(const std::shared_ptr<Camera>& camera, int index)
{
    // The index counts from the start of the page: with an offset of 4, a tap on index 2 binds
    // position 6.
    const std::shared_ptr<ViewLayout> layout = _view.currentLayout->clone();
    layout->bindTo(layout->offset + index, *camera);
    _view.onLayout.dispatch(layout);
}

void CellActions::requestMode(CameraStreamMode mode)
{
    if (mode == CameraStreamMode::ARCHIVE && isViewShown()) {
        // This is read before the cancel, which empties _cellSelection. A second request for the
        // archive during its own choice thus only withdraws it, while a pending choice of another
        // type is replaced.
        const bool withdraws = isChoosing(CellSelectionType::ARCHIVE);
        _view.onChooseCancel.dispatch();
        if (withdraws)
            return;
        if (cellCount(*_view.currentLayout) > 1) {
            _view.onChooseCell.dispatch({CellSelectionType::ARCHIVE,
                                         std::bind_front(&CellActions::onArchiveRequestCellChoose, this),
                                         true});
            return;
        }
    }
    _view.onPlaybackModeChange.dispatch(mode);
}

void CellActions::onArchiveRequestCellChoose(const CameraCell& /*cell*/, int index)
{
    // Narrows the view to the chosen cell: offset 4 and index 2 become a layout of 1 by 1 at
    // offset 6. The archive mode is announced after that layout has gone out.
    const std::shared_ptr<ViewLayout> layout = _view.currentLayout->clone();
    layout->width = layout->height = 1;
    layout->offset += index;
    _view.onLayout.dispatch(layout);
    _view.onPlaybackModeChange.dispatch(CameraStreamMode::ARCHIVE);
}

void CellActions::onSnapshotRequest()
{
    // As in requestMode, this must be read before the cancel clears the choice.
    const bool withdraws = isChoosing(CellSelectionType::SNAPSHOT);
    _view.onChooseCancel.dispatch();
    // A finger that bounces, or a double click, reaches the button again while the file is being made.
    if (withdraws || !isViewShown() || _isMakingSnapshot)
        return;
    if (cellCount(*_view.currentLayout) > 1)
        _view.onChooseCell.dispatch(
            {CellSelectionType::SNAPSHOT, [this](CameraCell& cell, int) { takeSnapshot(cell); }, true});
    else if (const CameraCell& cell = _view.grid->getCellAt(0); cell.get_hasCamera())
        takeSnapshot(cell);
}

/// The picture is the one shown at the request, and the share follows once its file is made. A snapshot that
/// is still being made when the user leaves the server is dropped. One is made at a time.
void CellActions::takeSnapshot(const CameraCell& cell)
{
    Manager& manager = _mediator.manager;
    const std::shared_ptr<Camera>& camera = cell.get_camera();
    // A live picture is dated by the clock, an archived one by the recorded time of its last
    // frame, so the file name tells when the scene took place.
    const bool isLive = manager.streams.get(camera).get_mode() == CameraStreamMode::LIVE;
    const Date date = isLive ? manager.platform.clock.date()
                             : dateFromMilliseconds(manager.streams.getLastFrameTime(camera));
    const auto share = [this, source = camera->get_title(), date](QImage picture, QByteArray png) {
        shareSnapshot({source, snapshotName(source, date), date, std::move(picture), ScreenshotFormat::PNG,
                       std::move(png)});
    };

    const CameraDisplay& display = cell.get_display();
    // With no picture to decode, the display's bitmap is encoded and shared at once, and
    // _isMakingSnapshot stays unset.
    if (!display.hasPicture()) {
        const QImage empty = display.get_bitmapData();
        share(empty, PNGEncoder::encode(empty));
        return;
    }
    _isMakingSnapshot = true;
    manager.platform.decoder.decodeWholeAsPng(
        display.get_pictureBytes(), _snapshots, [this, share](std::optional<EncodedPicture> picture) {
            // The flag is reset before the result is looked at, so a failed decode, which shares
            // nothing, still lets the next request through.
            _isMakingSnapshot = false;
            if (picture)
                share(std::move(picture->pixels), std::move(picture->png));
        });
}

void CellActions::dropSnapshot()
{
    // Renewing the lifetime drops the pending answer, which would have reset the flag, so it is
    // reset here; otherwise later requests would be refused.
    _snapshots.renew();
    _isMakingSnapshot = false;
}

void CellActions::shareSnapshot(const Screenshot& screenshot) const
{
    const ShareManager& targets = _mediator.manager.shares;
    if (targets.defaultShares.empty())
        _mediator.onDisplayShareSelect.dispatch(screenshot);
    // Without default shares the user has just been asked, and this loop does nothing. Ids outside
    // the list are skipped: with two shares, 0 and 1 are used and 2 is passed over.
    for (const int id : targets.defaultShares) {
        if (id >= 0 && id < std::ssize(targets.shares))
            targets.shares[id]->shareScreenshot(screenshot, {});
    }
}

} // namespace tavio
