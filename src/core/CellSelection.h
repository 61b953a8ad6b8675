#pragma once

#include "base/ListenerList.h"

#include <functional>

namespace tavio {

class CameraCell;

enum class CellSelectionType { ARCHIVE, LIVE, SNAPSHOT, ASSIGN };

/// The user is asked to choose a cell of the grid for an action.
struct CellSelection {
    CellSelectionType type;

    /// The action, given the chosen cell and its index in the page.
    std::function<void(CameraCell&, int)> cb;

    bool requiresCamera = false;

    /// The click listener, once the choice has begun.
    ListenerId handler;
};

} // namespace tavio
