#pragma once

#include "tessel/screens/ViewScreenBase.h"

namespace tavio {

/// The grid of the current session's cameras, with its menus and its Live and Archive tabs.
class ViewScreen final : public ViewScreenBase {
public:
    explicit ViewScreen(Stage& stage);

private:
    void initialize() override;
    void onResize() override;
    CameraCell& targetCell() override { return cameraGrid->getCellAt(0); }

    void setupGrid();
    void setupMenu();
    void setupMenuButton(DButton& button);
    void setupModeToggle(DToggle& toggle, CameraStreamMode mode);

    void onEnter();
    void onExit();
    void onSession(Session& session);
    void onKillSession();
    void startDefaultLayout(const CameraList& cameras);
    void onLateCameras(const Session& session, const CameraList& cameras);
    void takeLateCameras(const Session& session);
    void onLayout(const std::shared_ptr<ViewLayout>& layout);
    void followFirstCell(const ViewLayout& layout);
    void onModeChange(CameraStreamMode mode);
    void onOrientation(Orientation orientation);
    void turnPage(int direction, std::optional<int> swipedCell);
    void trimTitle(const QString& text);

    /// Whether it is the screen shown.
    bool _isActive = false;

    /// The session's default layout, which grows with the cameras of servers that answer later.
    std::shared_ptr<ViewLayout> _growingLayout;

    /// Those that have come since the last display frame, each server's in title order. The next frame takes
    /// them in.
    CameraList _lateCameras;
    Lifetime _lateCamerasDue;
};

} // namespace tavio
