#pragma once

#include "broadcast/ViewLayout.h"
#include "core/Orientation.h"
#include "tessel/widgets/CameraCell.h"
#include "toolkit/GestureRecognizer.h"

#include <span>
#include <vector>

namespace tavio {

class Session;

/// Shows one page of a layout: cell i has the camera that is bound at the layout's offset + i.
class CameraGrid final : public Widget {
public:
    explicit CameraGrid(Stage& stage);

    /// Needed before the first layout.
    void set_manager(Manager& manager);

    /// Whose cameras the bindings name.
    void set_session(const Session* session);

    void setLayout(std::shared_ptr<ViewLayout> layout);

    /// Leaves one empty cell.
    void clearLayout();

    /// In portrait, a layout's columns and rows change places.
    void setOrientation(Orientation orientation);

    // For the cells of the page.
    void setMode(CameraStreamMode mode);
    void enablePlayback(bool isPlaying);
    void showBorders(bool requiresCamera = false);
    void hideBorders();

    // For every cell made so far.
    void setArchiveTime(Date date);
    void setArchiveExactTime(double milliseconds);

    // For every cell, also those still to come.
    void setArchivePlayback(bool isPlaying);
    void setTime24(bool time24);

    /// Cells are made when they are first needed and are never dropped, so there may be more than are shown.
    const std::vector<CameraCell*>& get_cells() const { return _cells; }
    CameraCell& getCellAt(int index);

    Signal<CameraCell&, int> onCellClick;
    Signal<CameraCell&, int> onCellLongClick;

    /// 1 for the next page or -1 for the previous, and the index of the cell that was swiped over, if any.
    Signal<int, std::optional<int>> onSwipe;

    double cellPaddingX = 8;
    double cellPaddingY = 8;

private:
    void alignElements() override { updateLayout(); }

    std::span<CameraCell* const> page() const;
    void addCell();
    void updateLayout();
    void updateBindings();
    void updateBorders();
    std::shared_ptr<Camera> cameraAt(int index) const;
    void onSwipeHandler(const Gesture& gesture);

    std::vector<CameraCell*> _cells;
    std::shared_ptr<ViewLayout> _currentLayout;
    const Session* _session = nullptr;
    Manager* _manager = nullptr;
    Orientation _orientation = Orientation::PORTRAIT;
    bool _isPlaying = true;
    bool _archivePlayback = true;
    bool _time24 = true;
    bool _showsBorders = false;
    bool _bordersRequireCamera = false;

    GestureRecognizer _gestures;
    std::optional<int> _swipedCell;
};

} // namespace tavio
