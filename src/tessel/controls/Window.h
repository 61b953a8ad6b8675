#pragma once

#include "toolkit/Floating.h"

namespace tavio {

/// The container of the root, the pop-ups and the toasts. It is a kind of its own to the style sheet.
class Window : public Floating {
public:
    using Floating::Floating;
};

} // namespace tavio
