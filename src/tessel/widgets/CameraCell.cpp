/*
 * Connects a camera's shared stream to the display and turns pointer input into clicks, digital
 * zoom and PTZ commands. A stream is taken once a manager, a camera and the playing state are all
 * present, whichever arrives last, and is given back when one of them goes or is replaced. Mode,
 * archive time and playback state are kept in the cell and copied to each stream it takes. Stream
 * and display events drive the spinner and the error strip.
 */
#include "tessel/widgets/CameraCell.h"

#include "core/Manager.h"

#include <algorithm>

namespace tavio {

namespace {

/// A recording may have a hiccup. Only after more answers than this is it called missing.
constexpr int NO_ARCHIVE_PATIENCE = 3;

} // namespace

CameraCell::CameraCell(Stage& stage)
    : CameraCellBase(stage)
    , _archiveTime(clock().date())
    , _press(*this, PressAndHold::OnLeave::CANCEL)
    , _gestures(*this, SWIPE_TIMEOUT)
{
    // These subscriptions are tied to the cell itself. Those to the manager and to the stream use
    // `_managed` and `_streaming`, which are renewed when their source changes.
    get_display().onNewPicture.add(this, &CameraCell::onPicture);
    get_display().onBadPicture.add(this, &CameraCell::onBadPicture);
    _press.onClick.add(this, [this] { onClick.dispatch(*this); });
    _press.onLongClick.add(this, [this] { onLongClick.dispatch(*this); });
    onGesture.add(this, &CameraCell::handleGesture);
}

void CameraCell::set_manager(Manager& manager)
{
    // The stream must go back to the manager it was taken from, so this comes before `_manager` is
    // replaced.
    releaseStream();
    _manager = &manager;
    get_display().set_decoder(manager.platform.decoder);

    _managed.renew();
    // `quality` refers to a member of the cell, so the stored callback may go on using it after
    // this function returns.
    const auto follow = [this](CameraStreamQuality& quality, Signal<CameraStreamQuality>& onChange) {
        onChange.add(_managed, [this, &quality](CameraStreamQuality changed) {
            quality = changed;
            updateQualities();
        });
    };
    _liveQuality = manager.streams.get_liveQuality();
    _archiveQuality = manager.streams.get_archiveQuality();
    follow(_liveQuality, manager.streams.onLiveQuality);
    follow(_archiveQuality, manager.streams.onArchiveQuality);
    takeStream();
}

void CameraCell::setCamera(std::shared_ptr<Camera> camera)
{
    if (camera == _camera)
        return;
    // Clearing comes before the null check, so a null camera empties the cell.
    clearCamera();
    if (!camera)
        return;

    fit = {};
    _camera = std::move(camera);
    showTitle(_camera->get_title());
    updateFit();
    takeStream();
    // Has to follow `takeStream`, because the spinner shows only while a stream is held.
    waitSpinner();
}

void CameraCell::clearCamera()
{
    // The stop command and the release of the stream both need `_camera`, so they come before it
    // is reset. Otherwise a moving camera would get no stop.
    ptzCancel();
    releaseStream();
    removeSpinner();
    _camera = nullptr;
    showTitle(std::nullopt);
    _badPictureCount = 0;
    hideError();
    clearPicture();
}

void CameraCell::start()
{
    _isPlaying = true;
    takeStream();
}

void CameraCell::stop()
{
    _isPlaying = false;
    releaseStream();
}

void CameraCell::takeStream()
{
    if (_stream || !_isPlaying || !_camera || !_manager)
        return;

    _stream = &_manager->streams.take(_camera);
    _stream->set_mode(_mode);
    _stream->set_isPlaying(_archivePlaying);
    _stream->set_archiveTime(_archiveTime);
    updateQualities();

    get_display().set_stream(_stream);
    _stream->onFrame.add(_streaming, [this] { onFrame(); });
    _stream->onError.add(_streaming, [this] { showError("UI_TXT_STREAM_ERROR"); });
    _stream->onNoArchive.add(_streaming, [this] { onNoArchive(); });
    if (const auto frame = _manager->streams.getLastFrame(_camera))
        get_display().injectFrame(*frame);
}

void CameraCell::releaseStream()
{
    // The exchange makes a second call do nothing, so each take is matched by one release.
    if (!std::exchange(_stream, nullptr))
        return;
    _streaming.renew();
    get_display().set_stream(nullptr);
    _manager->streams.release(_camera);
}

void CameraCell::setMode(CameraStreamMode mode)
{
    _mode = mode;
    if (_stream)
        _stream->set_mode(mode);
    waitSpinner();
}

void CameraCell::setArchiveTime(Date date)
{
    _archiveTime = date;
    if (_stream)
        _stream->set_archiveTime(date);
    waitSpinner();
}

void CameraCell::setArchiveExactTime(double milliseconds)
{
    if (_stream)
        _stream->setArchiveExactTime(milliseconds);
    waitSpinner();
}

void CameraCell::setArchivePlayback(bool isPlaying)
{
    _archivePlaying = isPlaying;
    if (_stream)
        _stream->set_isPlaying(isPlaying);
}

void CameraCell::updateQualities()
{
    // The quality is chosen for the zoomed size in pixels: a 320 by 180 cell at zoom 2 and screen
    // scale 1.5 counts as 960 by 540. The display gets the unzoomed 480 by 270 and the zoom
    // separately.
    const QSizeF onScreen = get_size() * fit.scaling * get_screenScale();
    get_display().set_box(get_size() * get_screenScale(), fit.scaling);
    if (_stream) {
        _stream->liveQuality = chooseQuality(_liveQuality, onScreen);
        _stream->archiveQuality = chooseQuality(_archiveQuality, onScreen);
    }
}

void CameraCell::refresh()
{
    CameraCellBase::refresh();
    updateQualities();
}

void CameraCell::waitSpinner()
{
    // The flag lets several requests in a row share one spinner, which the next frame removes.
    if (_stream && !std::exchange(_isWaiting, true))
        showSpinner();
}

void CameraCell::removeSpinner()
{
    if (std::exchange(_isWaiting, false))
        hideSpinner();
}

void CameraCell::onFrame()
{
    // A frame restarts the count, so only answers with no frame between them add up.
    _onNoArchiveCount = 0;
    removeSpinner();
}

/// Only a new picture on screen takes an error away: a reply that does not decode is no picture, and the
/// picture shown, decoded again for a new size, or the last frame of a camera that is taken up again, is no
/// new one.
void CameraCell::onPicture()
{
    _badPictureCount = 0;
    hideError();
    if (_stream)
        _stream->reportDecoding(true);
}

/// Once the strip shows, the server is asked less often, as for any other failure.
void CameraCell::onBadPicture()
{
    if (++_badPictureCount < CameraStream::BAD_REPLIES_TO_ERROR)
        return;
    showError("UI_TXT_STREAM_ERROR");
    if (_stream)
        _stream->reportDecoding(false);
}

void CameraCell::onNoArchive()
{
    // With a patience of 3, the fourth such answer shows the error.
    if (++_onNoArchiveCount > NO_ARCHIVE_PATIENCE)
        showError("UI_TXT_NO_ARCHIVE");
}

void CameraCell::set_scaling(double scaling)
{
    fit.scaling = std::clamp(scaling, 1.0, PictureFit::MAX_SCALING);
    updateFit();
}

void CameraCell::set_panning(QPointF panning)
{
    fit.panning = panning;
    updateFit();
}

void CameraCell::scaleDisplay(double factor, QPointF screenPoint)
{
    fit.zoom(factor, mapFromScene(screenPoint), get_size());
    updateFit();
}

void CameraCell::updateFit()
{
    // Holding is possible only at zoom 1, so a long click cannot fire on a zoomed picture.
    _press.canHold = fit.scaling <= 1;
    updateQualities();
    updateDisplay();
}

void CameraCell::handlePointer(const PointerEvent& event)
{
    if (event.type == PointerEvent::Type::WHEEL && event.wheelSteps != 0)
        scaleDisplay(1 + 0.2 / event.wheelSteps, event.position);
}

void CameraCell::handleGesture(const Gesture& gesture)
{
    // A gesture ends the press, so that a drag or pinch is not also taken for a click.
    _press.cancel();
    get_display().set_isMoving(gesture.type == Gesture::Type::PINCH || gesture.type == Gesture::Type::PAN);
    // A displacement is a vector, while `mapFromScene` maps points, so the pan subtracts the
    // mapped origin. For a cell at x 100 and scale 2, a move of 10 gives -45 - (-50) = 5.
    if (gesture.type == Gesture::Type::PINCH)
        scaleDisplay(gesture.ratio, gesture.midpoint);
    else if (gesture.type == Gesture::Type::PAN)
        set_panning(fit.panning + mapFromScene(gesture.displacement) - mapFromScene(QPointF()));
    else if (gesture.type == Gesture::Type::END)
        ptzCancel();
}

void CameraCell::ptzPan(int direction)
{
    // Repeated calls during a pan send nothing more, whatever their direction, until a stop or
    // another command has been sent.
    if (_ptzCommand != PTZCommand::PAN)
        sendPtz(PTZCommand::PAN, "pan", direction);
}

void CameraCell::ptzTilt(int direction)
{
    if (_ptzCommand != PTZCommand::TILT)
        sendPtz(PTZCommand::TILT, "tilt", direction);
}

void CameraCell::ptzZoom(int direction)
{
    sendPtz(PTZCommand::ZOOM, "zoom", direction);
}

void CameraCell::ptzCancel()
{
    // Every gesture's end calls this, so the check keeps a stop from being sent when nothing is
    // moving.
    if (_ptzCommand != PTZCommand::NONE)
        sendPtz(PTZCommand::NONE, "stop", -1);
}

void CameraCell::sendPtz(PTZCommand command, const char* name, int parameter)
{
    if (!_camera || !_manager)
        return;
    // Recorded only once there is a camera and a manager to send with, so a call that sends
    // nothing leaves the state alone.
    _ptzCommand = command;
    _camera->send(_manager->commands, "/ptz-control.dyn?device=" + _camera->get_urlDeviceId() + ";command="
                                          + name + ";param=" + QString::number(parameter) + ";extra=-1");
}

} // namespace tavio
