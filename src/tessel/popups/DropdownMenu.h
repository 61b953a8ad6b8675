#pragma once

#include "base/Signal.h"
#include "tessel/controls/Window.h"
#include "toolkit/Theme.h"

namespace tavio {

class Mediator;

/// The view screen's overflow menu. It closes first and acts then; a tap beside its entries only closes it.
class DropdownMenu final : public Window {
public:
    DropdownMenu(Stage& stage, Mediator& mediator);

private:
    Setting<Widget> entry(const QString& key, Signal<>& action) const;

    Signal<>& _onSelect;
};

} // namespace tavio
