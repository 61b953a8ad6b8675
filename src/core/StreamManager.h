#pragma once

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "broadcast/Camera.h"
#include "platform/Clock.h"
#include "platform/Network.h"
#include "stream/CameraFrame.h"
#include "stream/CameraStream.h"
#include "stream/CameraStreamQuality.h"

#include <map>
#include <memory>
#include <optional>

namespace tavio {

/// The pool's entry for one camera.
struct StreamSlot {
    StreamSlot(Clock& clock, Network& network);

    int uses = 0;
    CameraStream stream;
    std::optional<CameraFrame> lastFrame;
    std::optional<double> lastFrameTime;
};

/// Gives every camera one stream, which all the cells that show it share. It runs while it has users.
///
/// A slot lasts for as long as someone holds its camera, which the pool itself does not. After that it goes,
/// with its connection and its last frame, once the pool is next used to make or release a slot.
class StreamManager : public Owner {
public:
    using CameraPointer = std::shared_ptr<Camera>;

    StreamManager(Clock& clock, Network& network);

    /// Counts one more user, and starts the stream.
    CameraStream& take(const CameraPointer& camera);

    /// Counts one user fewer, and stops the stream when none is left, which closes its connection.
    void release(const CameraPointer& camera);

    /// Stops every stream and closes its connection, for good: on the way out, only logouts go out.
    void closeAll();

    /// Makes the slot when it is missing, as every operation on a camera does.
    StreamSlot& getSlot(const CameraPointer& camera);

    CameraStream& get(const CameraPointer& camera) { return getSlot(camera).stream; }

    std::optional<CameraFrame> getLastFrame(const CameraPointer& camera) { return getSlot(camera).lastFrame; }
    bool hasLastFrame(const CameraPointer& camera) { return getSlot(camera).lastFrame.has_value(); }

    /// The archive time of the last archive picture, in milliseconds since 1970; 0 before there was one.
    double getLastFrameTime(const CameraPointer& camera) { return getSlot(camera).lastFrameTime.value_or(0); }
    bool hasLastFrameTime(const CameraPointer& camera) { return getSlot(camera).lastFrameTime.has_value(); }

    // A new limit reaches every stream at once.
    double get_liveFPSLimit() const { return _liveFPSLimit; }
    double get_archiveFPSLimit() const { return _archiveFPSLimit; }
    void setLiveFPSLimit(double fps);
    void setArchiveFPSLimit(double fps);

    // A new quality is for new streams, and is announced before it is recorded. The cells apply it to theirs,
    // since only a cell knows what AUTO comes to.
    CameraStreamQuality get_liveQuality() const { return _liveQuality; }
    CameraStreamQuality get_archiveQuality() const { return _archiveQuality; }
    void setLiveQuality(CameraStreamQuality quality);
    void setArchiveQuality(CameraStreamQuality quality);

    /// Every frame of every stream, once it is recorded as its camera's last.
    Signal<CameraFrame> onFrame;
    Signal<CameraStreamQuality> onLiveQuality;
    Signal<CameraStreamQuality> onArchiveQuality;

private:
    void setUp(StreamSlot& slot, const CameraPointer& camera);
    void scheduleSweep();

    Clock& _clock;
    Network& _network;
    std::map<std::weak_ptr<Camera>, StreamSlot, std::owner_less<>> _streams;
    bool _isSweepDue = false;

    // Manager::load replaces these with the settings before any stream exists.
    double _liveFPSLimit = 1;
    double _archiveFPSLimit = 1;
    CameraStreamQuality _liveQuality = CameraStreamQuality::AUTO;
    CameraStreamQuality _archiveQuality = CameraStreamQuality::AUTO;
};

} // namespace tavio
