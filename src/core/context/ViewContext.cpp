/*
 * Keeps the state that the view screens share by listening to the context's own signals. A
 * position sent on onSetArchiveTime is forwarded to onSetInternalArchiveTime, whose handler
 * records it. The mode decides what feeds onUpdateTime: the live time signal, or the internal
 * archive signal together with the frames of the streams.
 */
#include "core/context/ViewContext.h"

#include "core/Manager.h"
#include "core/context/Mediator.h"
#include "platform/Clock.h"

#include <cmath>

namespace tavio {

ViewContext::ViewContext(Mediator& mediator)
    : mediator(mediator)
    , currentLayout(std::make_shared<ViewLayout>(1, 1))
    , liveTime(mediator.manager.platform.clock.date())
    , archiveTime(liveTime)
{
    onLayout.add(this, &ViewContext::onSetLayout);
    onSetInternalArchiveTime.add(this, &ViewContext::onSetArchiveTimeHandler);
    onSetArchiveTime.add(onSetInternalArchiveTime);
    onSetArchiveExactTime.add(this, &ViewContext::onSetArchiveExactTimeHandler);
    onArchivePlay.add(this, [this] { setPlaying(true); });
    onArchiveStop.add(this, [this] { setPlaying(false); });
    onArchiveJump.add(this, &ViewContext::onJumpArchive);
    onPlaybackModeChange.add(this, &ViewContext::onSetMode);
}

void ViewContext::onSetArchiveTimeHandler(Date date)
{
    // The exact time belonged to the previous position, so whoever sets both must send the date
    // first.
    isValidExactTime = false;
    archiveTime = date;
}

void ViewContext::onSetArchiveExactTimeHandler(double time)
{
    isValidExactTime = time >= 0;
    if (isValidExactTime)
        archiveExactTime = time;
}

void ViewContext::onJumpArchive(double seconds) const
{
    // A jump of -2.5 from 60000 ms sends 57500 ms.
    onSetArchiveTime.dispatch(dateFromMilliseconds(toMilliseconds(archiveTime) + seconds * 1000));
}

void ViewContext::onSetMode(CameraStreamMode mode)
{
    currentMode = mode;
    auto& onFrame = mediator.manager.streams.onFrame;
    // Each branch unhooks the other mode's source before it hooks its own, then shows the stored
    // time without waiting for a signal.
    if (mode == CameraStreamMode::LIVE) {
        onFrame.remove(this, &ViewContext::setTimeFromStream);
        onSetInternalArchiveTime.remove(onUpdateTime);
        onSetLiveTime.add(onUpdateTime);
        onUpdateTime.dispatch(liveTime);
    } else {
        onSetLiveTime.remove(onUpdateTime);
        onSetInternalArchiveTime.add(onUpdateTime);
        onFrame.add(this, &ViewContext::setTimeFromStream);
        onUpdateTime.dispatch(archiveTime);
    }
}

void ViewContext::setTimeFromStream(const CameraFrame& frame)
{
    // A header that holds no number tells no time.
    if (!frame.time || std::isnan(*frame.time))
        return;
    // Called directly, so a frame's time does not go out on onSetArchiveTime as a user's choice
    // does; hence the dispatch below.
    onSetArchiveTimeHandler(dateFromMilliseconds(*frame.time));
    if (frame.exactTime)
        onSetArchiveExactTimeHandler(*frame.exactTime);
    onUpdateTime.dispatch(archiveTime);
}

} // namespace tavio
