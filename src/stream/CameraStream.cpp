#include "stream/CameraStream.h"

#include "base/NumberUtils.h"
#include "stream/FrameReply.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace tavio {

namespace {

using std::chrono::milliseconds;

constexpr auto LIVE_FRAME = "/live-video-frame.dyn";
constexpr auto ARCHIVE_FRAME = "/archive-video-frame.dyn";

QString millisecondsText(Date date)
{
    return QString::number(toMilliseconds(date));
}

} // namespace

CameraStream::CameraStream(Clock& clock, Network& network)
    : _clock(clock)
    , _transport{network, clock}
    , _pictureWatch(clock, HttpSocket::IDLE_LIMIT, [this] { reportNoPicture(); })
    , _requestStart(clock.now())
{
    set_archiveTime(clock.date());
}

Clock::Duration CameraStream::interval() const
{
    // The bounds keep a senseless limit from spinning the cycle or overflowing the clock.
    const double limit = get_currentFPSLimit();
    const double fps = std::isnan(limit) ? 1 : std::clamp(limit, 0.001, 1000.0);
    return std::chrono::round<Clock::Duration>(std::chrono::duration<double>(1 / fps));
}

void CameraStream::set_camera(const std::shared_ptr<Camera>& camera)
{
    _camera = camera;
    _isBroken = false;
    _pictureWatch.disarm();
    _fetch.reset();
    setBackoff({});
    _turn.renew();
    _phase = Phase::IDLE;
    if (!camera) {
        stop();
        return;
    }

    _title = camera->get_title();
    _urlDeviceId = camera->get_urlDeviceId();
    _fetch = std::make_unique<FrameFetch>(_transport, camera->vms.server->openClient(_transport));
    _fetch->set_isUrgent(_isRunning);
    _fetch->onReply = std::bind_front(&CameraStream::onFrameLoadComplete, this);
    _fetch->onError = std::bind_front(&CameraStream::onFrameLoadError, this);
    _hasMoved = true;
    requestFrame();
}

void CameraStream::stop()
{
    _isRunning = false;
    _pictureWatch.disarm();
    if (!_fetch)
        return;
    _fetch->set_isUrgent(false);
    doubtIfFailing();
    if (!isFetchingStill()) {
        _turn.renew();
        _phase = Phase::IDLE;
        _fetch->abandon();
    }
}

void CameraStream::start()
{
    if (!_fetch || _isRunning)
        return;
    _isRunning = true;
    _fetch->set_isUrgent(true);
    doubtIfFailing();
    reset();
    if (isInFlight())
        _pictureWatch.arm();

    // A request or a settle wait from before the stop carries the cycle on by itself. A new cycle begins from
    // the event loop, since a cell starts the stream first and only then sets its mode and time.
    if (_phase == Phase::IDLE || _phase == Phase::PACING)
        wait(Phase::PACING, 0ms, &CameraStream::requestFrame);
}

void CameraStream::set_mode(CameraStreamMode mode)
{
    _mode = mode;
    if (!isLive()) {
        reset();
        _hasMoved = true;
    } else if (_phase == Phase::SETTLING) {
        wait(Phase::PACING, 0ms, &CameraStream::requestFrame);
    }
}

void CameraStream::set_isPlaying(bool isPlaying)
{
    _isPlaying = isPlaying;
    if (isPlaying)
        beginSeek();
}

void CameraStream::set_archiveTime(Date date)
{
    _archiveTime = date;
    _isValidExactTime = false;
    _hasMoved = true;
    beginSeek();
}

void CameraStream::setArchiveExactTime(double milliseconds)
{
    _archiveExactTime = milliseconds;
    _isValidExactTime = true;
    _hasMoved = true;
    beginSeek();
    _resetTime -= SETTLE_TIME;
    if (_phase == Phase::SETTLING)
        wait(Phase::SETTLING, 0ms, &CameraStream::resetArchiveStream);
}

void CameraStream::beginSeek()
{
    _timeOfLastSet = _resetTime = _clock.now();
    reset();

    // While a seek settles, the stream asks for nothing yet. A request in flight still has to end first.
    if (!isInFlight())
        _pictureWatch.disarm();
}

QString CameraStream::pathTo(const char* resource) const
{
    return resource + ("?device=" + _urlDeviceId) + "&ts=" + millisecondsText(_clock.date());
}

QString CameraStream::setupRequest() const
{
    const QString resolution = "&res=" + CameraStreamQualityMap::string(get_currentQuality());
    if (isLive())
        return pathTo(LIVE_FRAME) + resolution;
    return pathTo(ARCHIVE_FRAME) + resolution + "&time=" + millisecondsText(_archiveTime);
}

QString CameraStream::setupArchiveStillRequest() const
{
    const QString position = _isValidExactTime
                                 ? "&exact_time=" + NumberUtils::toDecimalText(_archiveExactTime)
                                 : "&time=" + millisecondsText(_archiveTime);
    return pathTo(ARCHIVE_FRAME) + "&still=yes&res=" + CameraStreamQualityMap::string(get_currentQuality())
           + position;
}

QString CameraStream::setupArchiveResetRequest() const
{
    return pathTo(ARCHIVE_FRAME) + "&time=-1";
}

/// Replaces whatever timer is pending, so that the cycle cannot fork.
void CameraStream::wait(Phase phase, milliseconds delay, void (CameraStream::*next)())
{
    _phase = phase;
    _next = next;
    _turn.renew();
    _clock.after(_turn, delay, std::bind_front(next, this));
}

void CameraStream::requestFrame()
{
    const auto remaining = _requestStart + spacing() - _clock.now();
    if (_isRunning && remaining > 0s)
        wait(Phase::PACING, std::chrono::floor<milliseconds>(remaining), &CameraStream::loadOnSchedule);
    else
        load();
}

/// A busy event thread runs timers late. Counting from when the request was due keeps that off the frame
/// rate.
void CameraStream::loadOnSchedule()
{
    const auto step = spacing();
    const auto due = _requestStart + step;
    const auto now = _clock.now();
    load();
    if (_isRunning)
        _requestStart = std::clamp(due, now - step / 2, now);
}

void CameraStream::load()
{
    _turn.renew();
    _phase = Phase::IDLE;
    if (!_isRunning)
        return;

    _requestStart = _clock.now();
    if (isLive())
        send(Phase::LOADING, setupRequest());
    else
        loadArchive();
}

void CameraStream::loadArchive()
{
    if (_isPlaying) {
        advanceArchiveTime();
    } else if (_isPictureOwed) {
        reset();
    } else if (!_hasMoved) {
        wait(Phase::PACING, std::chrono::floor<milliseconds>(interval()), &CameraStream::load);
        return;
    }

    if (_resetStream) {
        resetArchiveStream();
    } else {
        _isValidExactTime = false; // Playback has left that frame behind.
        send(Phase::LOADING, setupRequest());
    }
}

void CameraStream::advanceArchiveTime()
{
    // The fraction of a millisecond waits for the next advance, or playback would lag by up to 3 %.
    const auto elapsed = std::chrono::floor<milliseconds>(_clock.now() - _timeOfLastSet);
    _archiveTime += elapsed;
    _timeOfLastSet += elapsed;
}

void CameraStream::resetArchiveStream()
{
    if (const auto remaining = _resetTime + SETTLE_TIME - _clock.now(); remaining > 0s) {
        wait(Phase::SETTLING, std::chrono::ceil<milliseconds>(remaining), &CameraStream::resetArchiveStream);
        return;
    }
    _resetStream = false;
    _requestStart = _clock.now();
    send(Phase::LOADING_STILL, setupArchiveStillRequest());
}

void CameraStream::send(Phase phase, const QString& path)
{
    _phase = phase;
    _requestMode = _mode;
    _hasMoved = false;
    _isPictureOwed = true;
    _fetch->load(path);
    if (_isRunning)
        _pictureWatch.arm();
}

void CameraStream::onFrameLoadComplete(const HttpSocketRequest& reply)
{
    // A picture from before a seek would take the archive time that the screens go by back with it. A stopped
    // stream hears only the still of a seek: the stop closes the connection of any other request.
    const bool isOutdated = _requestMode != _mode || (!isLive() && _hasMoved);
    const Watch turn(_turn);
    const bool isBad = !isOutdated && !parseFrameData(reply);
    if (!turn.isAlive())
        return; // A listener has destroyed the stream, or given it another camera.

    if (isBad)
        wait(Phase::PACING, RETRY_DELAY, &CameraStream::requestFrame);
    else
        requestFrame();
    closeIfUnused();
}

void CameraStream::onFrameLoadError(const QString& text)
{
    // A connection may also break between requests. A paused stream then asks again too, since only a picture
    // takes the error off the screen.
    _isPictureOwed = true;
    const bool endsRequest = isInFlight();
    const Watch turn(_turn);
    raiseError(text);
    if (endsRequest && turn.isAlive()) {
        requestFrame();
        closeIfUnused();
    }
}

/// A stream that nobody watches holds no connection, once the still picture of a seek has come.
void CameraStream::closeIfUnused()
{
    if (!_isRunning && !isFetchingStill())
        _fetch->abandon();
}

bool CameraStream::parseFrameData(const HttpSocketRequest& reply)
{
    const FrameReply kind = classifyFrameReply(reply);
    if (kind == FrameReply::PICTURE) {
        dispatchFrame(frameOf(reply, _mode));
        return true;
    }

    _errorCountdown = std::max(_errorCountdown - 1, 0);
    if (kind == FrameReply::UNAVAILABLE && !isLive()) {
        reset();
        _pictureWatch.disarm(); // That is an answer too.
        onNoArchive.dispatch();
    } else if (_errorCountdown == 0) {
        raiseError(_title + " : Stream Error");
    }
    return false;
}

void CameraStream::dispatchFrame(const CameraFrame& frame)
{
    _errorCountdown = BAD_REPLIES_TO_ERROR;
    if (!_isBroken)
        setBackoff({});
    _isPictureOwed = false;
    _pictureWatch.disarm();

    // A frame step may have crossed a gap. Playback goes on from the frame that it has reached.
    const bool hasTime = frame.time && !std::isnan(*frame.time);
    if (hasTime && _isValidExactTime)
        _archiveTime = dateFromMilliseconds(*frame.time);

    const Watch stream(this);
    onFrame.dispatch(frame);
    if (stream.isAlive() && hasTime)
        onFrameTime.dispatch(*frame.time);
}

/// A server that fails, or is gone, is asked less and less often, so that a wall of cells does not flood it;
/// yet at least every 2 s, or at the frame rate where that is slower, so that its pictures soon come back.
void CameraStream::raiseError(const QString& text)
{
    slowDown();
    _pictureWatch.restart();
    onError.dispatch(text);
}

void CameraStream::reportNoPicture()
{
    raiseError(QString("%1 : No picture for %2 s").arg(_title).arg(HttpSocket::IDLE_LIMIT / 1s));
}

void CameraStream::slowDown()
{
    const Clock::Duration longest = std::max<Clock::Duration>(interval(), LONGEST_RETRY_SPACING);
    setBackoff(std::min(2 * spacing(), longest));
}

void CameraStream::setBackoff(Clock::Duration backoff)
{
    _backoff = backoff;
    doubtIfFailing();
}

/// While the stream fails, its fetch doubts the server; but a stream that nobody watches sends nothing again,
/// so that the still of a settling seek ends at its idle limit and lets the server go.
void CameraStream::doubtIfFailing()
{
    if (_fetch)
        _fetch->set_isInDoubt(_isRunning && _backoff > 0s);
}

/// The verdict comes after the reply, whose next request was timed at the slow pace: a picture that decodes
/// brings the pace back at once.
void CameraStream::reportDecoding(bool hasDecoded)
{
    _isBroken = !hasDecoded;
    if (!hasDecoded) {
        slowDown();
        return;
    }
    const bool wasSlow = _backoff > 0s;
    setBackoff({});
    if (wasSlow && _phase == Phase::PACING && _next == &CameraStream::loadOnSchedule)
        requestFrame();
}

} // namespace tavio
