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
    _backoff = {};
    _isBroken = false;
    _earlierSending.reset();
    _silenceWatch.renew();
    stopAwaitingPicture();
    _frameSocket.reset();
    _turn.renew();
    _phase = Phase::IDLE;
    if (!camera) {
        stop();
        return;
    }

    _title = camera->get_title();
    _urlDeviceId = camera->get_urlDeviceId();
    _frameSocket = camera->vms.server->openClient(_transport);
    _frameSocket->set_isUrgent(_isRunning);
    bindFrameSocket();
    _hasMoved = true;
    requestFrame();
}

void CameraStream::stop()
{
    _isRunning = false;
    _earlierSending.reset();
    _silenceWatch.renew();
    stopAwaitingPicture();
    if (!_frameSocket)
        return;
    _frameSocket->set_isUrgent(false);
    if (!isFetchingStill()) {
        _turn.renew();
        _phase = Phase::IDLE;
        _frameSocket->abandon();
    }
}

void CameraStream::start()
{
    if (!_frameSocket || _isRunning)
        return;
    _isRunning = true;
    _frameSocket->set_isUrgent(true);
    reset();
    if (isInFlight())
        awaitPicture();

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
        stopAwaitingPicture();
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
    _path = path;
    _earlierSending.reset();
    _frameSocket->load(path);
    if (_backoff > 0s)
        watchForSilence(LONGEST_RETRY_SPACING);
    awaitPicture();
}

void CameraStream::bindFrameSocket()
{
    _frameSocket->onData = std::bind_front(&CameraStream::onFrameLoadComplete, this);
    _frameSocket->onError = std::bind_front(&CameraStream::onFrameLoadError, this);
    _frameSocket->onSecurityError = _frameSocket->onError;
}

/// Only while the stream fails: a server that answers need not be asked twice.
void CameraStream::watchForSilence(milliseconds delay)
{
    _silenceWatch.renew();
    _clock.after(_silenceWatch, delay, [this] { checkSilence(); });
}

/// A request that hears nothing is sent again, whether its reply has begun or not, since a server may hang
/// anywhere in one. One whose bytes keep coming is left to come, however slowly, and one that has not gone
/// out yet is looked at again later.
void CameraStream::checkSilence()
{
    if (!isInFlight() || !_frameSocket->get_isLoading())
        return;
    Clock::TimePoint heard = _frameSocket->get_lastProgress();
    if (_earlierSending)
        heard = std::max(heard, _earlierSending->get_lastProgress());
    const auto silence = _clock.now() - heard;
    if (!_frameSocket->get_hasSent())
        watchForSilence(LONGEST_RETRY_SPACING);
    else if (silence < LONGEST_RETRY_SPACING)
        watchForSilence(std::chrono::ceil<milliseconds>(LONGEST_RETRY_SPACING - silence));
    else
        sendAgainBeside();
}

/// The newest two sendings are on their way, each on a connection of its own: this one closes the oldest.
void CameraStream::sendAgainBeside()
{
    _earlierSending = std::move(_frameSocket);
    _earlierSending->onData = std::bind_front(&CameraStream::onEarlierSendingData, this);
    _earlierSending->onError = [this](const QString&) { _earlierSending.reset(); };
    _earlierSending->onSecurityError = _earlierSending->onError;

    _frameSocket = std::make_unique<HttpSocket>(_transport);
    _frameSocket->set_isUrgent(_isRunning);
    _frameSocket->bind(_earlierSending->get_host(), _earlierSending->get_port());
    _frameSocket->wsid = _earlierSending->wsid;
    bindFrameSocket();
    _frameSocket->load(_path);
    watchForSilence(LONGEST_RETRY_SPACING);
}

/// The connection that answered first serves the stream from now on.
void CameraStream::onEarlierSendingData(const HttpSocketRequest& reply)
{
    _frameSocket = std::move(_earlierSending);
    bindFrameSocket();
    onFrameLoadComplete(reply);
}

void CameraStream::onFrameLoadComplete(const HttpSocketRequest& reply)
{
    // The first answer wins: another, which may come from further back, would be a picture out of order.
    _earlierSending.reset();
    _silenceWatch.renew();

    // A picture from before a seek would take the archive time that the screens go by back with it.
    const bool isOutdated = _requestMode != _mode || (!isLive() && _hasMoved);
    const bool isWanted = !isOutdated && (_isRunning || _phase == Phase::LOADING_STILL);
    const Watch turn(_turn);
    const bool isBad = isWanted && !parseFrameData(reply);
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
        _frameSocket->abandon();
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
        stopAwaitingPicture(); // That is an answer too.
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
        _backoff = {};
    _isPictureOwed = false;
    stopAwaitingPicture();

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
    const bool wasFailing = _backoff > 0s;
    slowDown();
    if (!wasFailing && isInFlight())
        watchForSilence(0ms);
    if (_isAwaitingPicture)
        watchForPicture();
    onError.dispatch(text);
}

/// A stream that asks for pictures tells its users something at least once an idle limit: a picture, or an
/// error. However its connection fails to bring one, trickling or waiting for a descriptor, its screen must
/// not look live.
void CameraStream::watchForPicture()
{
    _pictureDue = _clock.now() + HttpSocket::IDLE_LIMIT;
    checkPictureIn(HttpSocket::IDLE_LIMIT);
}

void CameraStream::awaitPicture()
{
    if (_isRunning && !std::exchange(_isAwaitingPicture, true))
        watchForPicture();
}

void CameraStream::stopAwaitingPicture()
{
    _isAwaitingPicture = false;
}

/// One timer an idle limit at most, however many pictures come in it.
void CameraStream::checkPictureIn(milliseconds delay)
{
    if (std::exchange(_isCheckingPicture, true))
        return;
    _clock.after(this, delay, [this] {
        _isCheckingPicture = false;
        if (!_isAwaitingPicture)
            return;
        if (const auto remaining = _pictureDue - _clock.now(); remaining > 0s)
            checkPictureIn(std::chrono::ceil<milliseconds>(remaining));
        else
            raiseError(QString("%1 : No picture for %2 s").arg(_title).arg(HttpSocket::IDLE_LIMIT / 1s));
    });
}

void CameraStream::slowDown()
{
    const Clock::Duration longest = std::max<Clock::Duration>(interval(), LONGEST_RETRY_SPACING);
    _backoff = std::min(2 * spacing(), longest);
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
    _backoff = {};
    if (wasSlow && _phase == Phase::PACING && _next == &CameraStream::loadOnSchedule)
        requestFrame();
}

} // namespace tavio
