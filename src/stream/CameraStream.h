#pragma once

#include "base/Date.h"
#include "base/Lifetime.h"
#include "base/Signal.h"
#include "broadcast/Camera.h"
#include "net/HttpSocket.h"
#include "platform/Clock.h"
#include "platform/Network.h"
#include "stream/CameraFrame.h"
#include "stream/CameraStreamMode.h"
#include "stream/CameraStreamQuality.h"
#include "stream/FrameFetch.h"
#include "stream/PictureWatch.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace tavio {

/// The picture source of one camera: one picture a request, one request at a time, paced by its frame rate,
/// live or from the archive. Its `FrameFetch` sends the requests, and its `PictureWatch` tells when pictures
/// that it asks for do not come.
///
/// No setter sends a request or interrupts one: each changes what the next request is. A picture is only ever
/// delivered in the mode that it was asked for in.
class CameraStream : public Owner {
public:
    /// The wait after a bad reply.
    static constexpr std::chrono::milliseconds RETRY_DELAY = 500ms;

    /// The wait after a seek, in which more seeks may follow.
    static constexpr std::chrono::milliseconds SETTLE_TIME = 2s;

    /// Bad replies in a row that make a stream error, and every further one too.
    static constexpr int BAD_REPLIES_TO_ERROR = 3;

    /// Each error doubles the spacing of requests, up to this, until a picture comes. Meanwhile the fetch of
    /// a running stream doubts the server, and sends again a request that hears nothing.
    static constexpr std::chrono::milliseconds LONGEST_RETRY_SPACING = 2s;

    CameraStream(Clock& clock, Network& network);

    /// The stream does not keep its camera alive: this is null once nothing else holds it.
    std::shared_ptr<Camera> get_camera() const { return _camera.lock(); }

    /// Opens the connection to the camera's server. Null stops the stream and closes it.
    void set_camera(const std::shared_ptr<Camera>& camera);

    /// Its connection serves what is on screen while it runs.
    void start();

    /// A reply in flight is dropped with the connection, but a seek that is settling still fetches and
    /// delivers its picture, on one sending and within its idle limit, and then closes it. The next request
    /// after a start connects again.
    void stop();
    bool get_isRunning() const { return _isRunning; }

    CameraStreamMode get_mode() const { return _mode; }
    void set_mode(CameraStreamMode mode);

    /// Whether the archive time runs on in real time.
    bool get_isPlaying() const { return _isPlaying; }
    void set_isPlaying(bool isPlaying);

    Date get_archiveTime() const { return _archiveTime; }
    void set_archiveTime(Date date);

    /// Seeks, without the settle wait, to a frame's exact time as the server gave it.
    void setArchiveExactTime(double milliseconds);
    double get_archiveExactTime() const { return _archiveExactTime; }
    bool get_isValidExactTime() const { return _isValidExactTime; }

    /// Makes the next archive request one for a still picture.
    void reset() { _resetStream = true; }

    CameraStreamQuality get_currentQuality() const { return isLive() ? liveQuality : archiveQuality; }
    double get_currentFPSLimit() const { return isLive() ? liveFPSLimit : archiveFPSLimit; }

    // The paths of its requests.
    QString setupRequest() const;
    QString setupArchiveStillRequest() const;
    QString setupArchiveResetRequest() const;

    CameraStreamQuality liveQuality = CameraStreamQuality::ORIGINAL;
    CameraStreamQuality archiveQuality = CameraStreamQuality::ORIGINAL;
    double liveFPSLimit = 60;
    double archiveFPSLimit = 60;

    /// Whoever shows the frames tells whether one has decoded. While they do not, each frame slows the stream
    /// down as an error does; the first that decodes brings its pace back.
    void reportDecoding(bool hasDecoded);

    Signal<CameraFrame> onFrame;

    /// Every connection error, every bad reply from the third in a row on, and every idle limit that passes
    /// without either while it asks for a picture that does not come. Until the next picture, the stream asks
    /// less and less often.
    Signal<QString> onError;
    Signal<> onNoArchive;

    /// Follows `onFrame` for a picture that has an archive time.
    Signal<double> onFrameTime;

    /// An archive time without a recording. The stream itself never dispatches it.
    Signal<double> onBadArchiveTime;

private:
    /// Where the cycle stands. It waits for one thing at a time, and a running stream is never idle.
    enum class Phase { IDLE, PACING, SETTLING, LOADING, LOADING_STILL };

    bool isLive() const { return _mode == CameraStreamMode::LIVE; }
    bool isFetchingStill() const { return _phase == Phase::SETTLING || _phase == Phase::LOADING_STILL; }
    bool isInFlight() const { return _phase == Phase::LOADING || _phase == Phase::LOADING_STILL; }
    Clock::Duration interval() const;
    Clock::Duration spacing() const { return std::max(interval(), _backoff); }
    QString pathTo(const char* resource) const;
    void beginSeek();

    void wait(Phase phase, std::chrono::milliseconds delay, void (CameraStream::*next)());
    void requestFrame();
    void loadOnSchedule();
    void load();
    void loadArchive();
    void advanceArchiveTime();
    void resetArchiveStream();
    void send(Phase phase, const QString& path);

    void onFrameLoadComplete(const HttpSocketRequest& reply);
    void onFrameLoadError(const QString& text);
    void closeIfUnused();
    bool parseFrameData(const HttpSocketRequest& reply);
    void dispatchFrame(const CameraFrame& frame);
    void raiseError(const QString& text);
    void reportNoPicture();
    void slowDown();
    void setBackoff(Clock::Duration backoff);
    void doubtIfFailing();

    Clock& _clock;
    Transport _transport;

    std::weak_ptr<Camera> _camera;
    QString _title;
    QString _urlDeviceId;
    std::unique_ptr<FrameFetch> _fetch;

    /// Armed from the first ask since the latest picture, while it runs.
    PictureWatch _pictureWatch;

    bool _isRunning = false;
    Phase _phase = Phase::IDLE;
    void (CameraStream::*_next)() = nullptr; ///< What the timer that the cycle waits for calls.
    Lifetime _turn;                          ///< Of the timer or the request that the cycle waits for.
    Clock::TimePoint _requestStart;
    CameraStreamMode _requestMode = CameraStreamMode::LIVE;
    int _errorCountdown = BAD_REPLIES_TO_ERROR;
    Clock::Duration _backoff{}; ///< The spacing of requests since an error, while no picture has come.
    bool _isBroken = false;     ///< The frames come, and do not decode.

    CameraStreamMode _mode = CameraStreamMode::LIVE;
    bool _isPlaying = false;
    Date _archiveTime;
    double _archiveExactTime = -1;
    bool _isValidExactTime = false;
    Clock::TimePoint _timeOfLastSet; ///< The moment at which playback stood at `_archiveTime`.
    Clock::TimePoint _resetTime;     ///< The start of the settle wait.
    bool _resetStream = true;        ///< The next archive request is for a still picture.
    bool _hasMoved = true;           ///< The archive position was set since the latest request.
    bool _isPictureOwed = false;     ///< The latest request has delivered no picture.
};

} // namespace tavio
