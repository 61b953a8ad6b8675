/*
 * Gives a screen its full size and runs its wiring once a mediator is known.
 */
#include "tessel/screens/Screen.h"

namespace tavio {

Screen::Screen(Stage& stage)
    : VBox(stage)
{
    set_width(100_pct);
    set_height(100_pct);
    set_align(Qt::Vertical, Align::START);
}

void Screen::set_mediator(Mediator& mediator)
{
    // A screen that was already wired is disposed first, as initialize() adds its listeners anew.
    if (_mediator)
        dispose();
    _mediator = &mediator;
    initialize();
}

void Screen::whenNamed(Signal<QString>& signal, std::function<void()> listener)
{
    // The name is compared at each dispatch, so it may be set after the listener is added.
    signal.add(this, [this, listener = std::move(listener)](const QString& name) {
        if (name == get_name())
            listener();
    });
}

} // namespace tavio
