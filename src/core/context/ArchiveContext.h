#pragma once

#include "base/Date.h"
#include "base/Signal.h"

namespace tavio {

/// Opens the archive time picker, and carries its answer.
struct ArchiveContext {
    Signal<> onDisplayTimeSelect;
    Signal<Date> onTimeSelected;
};

} // namespace tavio
