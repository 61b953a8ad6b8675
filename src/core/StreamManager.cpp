/*
 * Shares one stream among all users of a camera. `take` counts a user and starts the stream, and
 * `release` stops it when the count reaches zero, so each `take` needs its own `release`. A
 * stopped stream keeps its slot and last frame until a sweep finds the camera gone. Limits and
 * qualities are remembered here for streams that are set up later.
 */
#include "core/StreamManager.h"

#include <algorithm>
#include <utility>

namespace tavio {

StreamSlot::StreamSlot(Clock& clock, Network& network)
    : stream(clock, network)
{
}

StreamManager::StreamManager(Clock& clock, Network& network)
    : _clock(clock)
    , _network(network)
{
}

CameraStream& StreamManager::take(const CameraPointer& camera)
{
    StreamSlot& slot = getSlot(camera);
    ++slot.uses;
    slot.stream.start();
    return slot.stream;
}

void StreamManager::release(const CameraPointer& camera)
{
    StreamSlot& slot = getSlot(camera);
    // Held at zero, so a release without a take cannot make the next take count for nothing.
    slot.uses = std::max(slot.uses - 1, 0);
    if (slot.uses == 0) {
        slot.stream.stop();
        scheduleSweep();
    }
}

void StreamManager::closeAll()
{
    for (auto& [camera, slot] : _streams)
        slot.stream.set_camera(nullptr);
}

StreamSlot& StreamManager::getSlot(const CameraPointer& camera)
{
    // Builds the slot in place, and only for a camera that has none; an existing slot keeps its
    // count and stream.
    const auto [entry, isNew] = _streams.try_emplace(camera, _clock, _network);
    if (isNew) {
        setUp(entry->second, camera);
        scheduleSweep();
    }
    return entry->second;
}

void StreamManager::setLiveFPSLimit(double fps)
{
    _liveFPSLimit = fps;
    for (auto& [camera, slot] : _streams)
        slot.stream.liveFPSLimit = fps;
}

void StreamManager::setArchiveFPSLimit(double fps)
{
    _archiveFPSLimit = fps;
    for (auto& [camera, slot] : _streams)
        slot.stream.archiveFPSLimit = fps;
}

void StreamManager::setLiveQuality(CameraStreamQuality quality)
{
    // Existing streams are not assigned the quality here, unlike the frame limits: they are left
    // to the listeners of this signal.
    onLiveQuality.dispatch(quality);
    _liveQuality = quality;
}

void StreamManager::setArchiveQuality(CameraStreamQuality quality)
{
    onArchiveQuality.dispatch(quality);
    _archiveQuality = quality;
}

void StreamManager::setUp(StreamSlot& slot, const CameraPointer& camera)
{
    CameraStream& stream = slot.stream;
    stream.set_camera(camera);
    stream.liveQuality = _liveQuality;
    stream.liveFPSLimit = _liveFPSLimit;
    stream.archiveQuality = _archiveQuality;
    stream.archiveFPSLimit = _archiveFPSLimit;

    // The newest listener runs first, so a frame is recorded before it is forwarded.
    stream.onFrame.add(onFrame);
    // The listeners hold a reference to the slot, so it must not move while its stream lives.
    stream.onFrame.add(&stream, [&slot](const CameraFrame& frame) { slot.lastFrame = frame; });
    stream.onFrameTime.add(&stream, [&slot](double time) { slot.lastFrameTime = time; });
}

/// From the event loop: a cell still holds the camera that it is releasing, and one sweep serves a whole
/// page.
void StreamManager::scheduleSweep()
{
    if (std::exchange(_isSweepDue, true))
        return;
    _clock.after(this, 0ms, [this] {
        // Cleared before the erasing, so that a sweep requested meanwhile is scheduled anew.
        _isSweepDue = false;
        // Only the camera's end removes a slot; the use count is not looked at.
        std::erase_if(_streams, [](const auto& entry) { return entry.first.expired(); });
    });
}

} // namespace tavio
