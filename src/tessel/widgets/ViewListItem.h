#pragma once

#include "broadcast/ViewLayout.h"
#include "tessel/controls/ListItem.h"

namespace tavio {

/// A row of the layout choice.
class ViewListItem final : public SignallingRow<ViewListItem> {
public:
    using SignallingRow::SignallingRow;

    std::shared_ptr<ViewLayout> viewLayout;
};

} // namespace tavio
