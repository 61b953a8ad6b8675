#pragma once

#include "base/Date.h"
#include "base/Lifetime.h"
#include "base/Signal.h"
#include "broadcast/Camera.h"
#include "broadcast/Session.h"
#include "broadcast/ViewLayout.h"
#include "core/CellSelection.h"
#include "stream/CameraFrame.h"
#include "stream/CameraStreamMode.h"

#include <QString>

#include <memory>
#include <optional>

namespace tavio {

class CameraCell;
class CameraGrid;
class Mediator;

/// All that concerns the camera views, and the state that their screens share. The context's own listeners
/// run last, so all others still find the previous layout, mode and archive time.
class ViewContext : public Owner {
public:
    explicit ViewContext(Mediator& mediator);

    Mediator& mediator;

    /// The very object of the last onLayout. Copy it to derive a new one.
    std::shared_ptr<ViewLayout> currentLayout;

    std::optional<CameraStreamMode> currentMode;

    /// When the context was built.
    const Date liveTime;

    Date archiveTime;

    /// The server's exact time of the archive frame, in milliseconds since 1970, while isValidExactTime.
    double archiveExactTime = -1;
    bool isValidExactTime = false;
    bool isArchivePlaying = false;

    CameraGrid* grid = nullptr;
    std::shared_ptr<Camera> currentFullscreenCamera;

    // The session and its layout.
    Signal<Session&> onSession;
    Signal<> onKillSession;
    Signal<std::shared_ptr<ViewLayout>> onLayout;
    Signal<> onClearLayout;
    Signal<QString, std::shared_ptr<ViewLayout>> onAddView;

    /// What the badges show: the wall clock in live mode, the archive position in archive mode.
    Signal<Date> onUpdateTime;
    Signal<Date> onSetLiveTime;
    Signal<Date> onSetArchiveTime;
    Signal<Date> onSetInternalArchiveTime;

    /// Milliseconds since 1970; a negative number means none.
    Signal<double> onSetArchiveExactTime;

    // Playback.
    Signal<CameraStreamMode> onPlaybackModeChange;
    Signal<CameraStreamMode> onRequestMode;
    Signal<bool> onEnablePlayback;
    Signal<> onArchivePlay;
    Signal<> onArchiveStop;

    /// Seconds; a negative number jumps back.
    Signal<double> onArchiveJump;

    // Cells, each with its index in the page.
    Signal<CellSelection> onChooseCell;
    Signal<> onChooseCancel;
    Signal<CameraCell&, int> onCellClick;
    Signal<CameraCell&, int> onCellLongClick;

    /// True when only a cell with a camera may be chosen.
    Signal<bool> onShowBorders;
    Signal<> onHideBorders;
    Signal<std::shared_ptr<Camera>> onShowFullscreen;

    // Assigning a camera.
    Signal<> onAssignCamera;
    Signal<int> onAssignCell;
    Signal<std::shared_ptr<Camera>> onCameraSelected;

    // Pop-ups and menus.
    Signal<> onDisplayCameraSelect;
    Signal<> onDisplayViewSelect;
    Signal<> onDisplayDropdown;
    Signal<> onDropdownSelect;
    Signal<> onSnapshotRequest;
    Signal<bool> onSetEnableMenuButtons;

private:
    void onSetLayout(const std::shared_ptr<ViewLayout>& layout) { currentLayout = layout; }
    void onSetArchiveTimeHandler(Date date);
    void onSetArchiveExactTimeHandler(double time);
    void setPlaying(bool isPlaying) { isArchivePlaying = isPlaying; }
    void onJumpArchive(double seconds) const;
    void onSetMode(CameraStreamMode mode);
    void setTimeFromStream(const CameraFrame& frame);
};

} // namespace tavio
