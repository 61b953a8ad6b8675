#pragma once

#include "core/context/Mediator.h"
#include "core/share/Screenshot.h"
#include "tessel/TesselContext.h"

#include <optional>

namespace tavio {

/// What the user does with the cells of the grid: opening one, and choosing one for a camera, for the archive
/// or for a snapshot.
class CellActions : public Owner {
public:
    CellActions(Mediator& mediator, const TesselContext& shell);

private:
    void beginCellSelection(CellSelection selection);
    void clearCellSelection();
    bool isChoosing(CellSelectionType type) const { return _cellSelection && _cellSelection->type == type; }
    bool isViewShown() const;

    void cellToFullscreen(const CameraCell& cell, int index);

    void askForCamera(std::function<void(const std::shared_ptr<Camera>&)> onChosen);
    void assignToChosenCell(const std::shared_ptr<Camera>& camera);
    void assign(const std::shared_ptr<Camera>& camera, int index);

    void requestMode(CameraStreamMode mode);
    void onArchiveRequestCellChoose(const CameraCell& cell, int index);

    void onSnapshotRequest();
    void takeSnapshot(const CameraCell& cell);
    void shareSnapshot(const Screenshot& screenshot) const;
    void dropSnapshot();

    Mediator& _mediator;
    ViewContext& _view;
    const TesselContext& _shell;
    std::optional<CellSelection> _cellSelection;

    /// The snapshot being made in the server shown.
    Lifetime _snapshots;
    bool _isMakingSnapshot = false;
};

} // namespace tavio
