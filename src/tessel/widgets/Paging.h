#pragma once

#include "broadcast/ViewLayout.h"

namespace tavio {

inline int cellCount(const ViewLayout& layout)
{
    return layout.width * layout.height;
}

/// Pages start at multiples of their number of cells.
inline void turnToPageOf(ViewLayout& layout, int index)
{
    layout.offset = index - index % cellCount(layout);
}

} // namespace tavio
