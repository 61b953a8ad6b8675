/*
 * Turns a widget's pointer events into a click, a long click or nothing: DOWN starts a press, UP
 * judges it by its length, and the others void it or mark it as outside.
 */
#include "tessel/controls/PressAndHold.h"

#include "toolkit/Stage.h"

namespace tavio {

PressAndHold::PressAndHold(Widget& widget, OnLeave onLeave)
    : _widget(widget)
    , _onLeave(onLeave)
{
    widget.onPointer.add(&widget, [this](const PointerEvent& event) { onPointer(event); });
}

void PressAndHold::cancel()
{
    if (_token)
        _token->take();
}

void PressAndHold::onPointer(const PointerEvent& event)
{
    using enum PointerEvent::Type;
    if (event.type == DOWN)
        onMouseDown();
    else if (event.type == UP)
        onMouseUp();
    else if (event.type == LIFT || event.type == CANCEL || (event.type == OUT && _onLeave == OnLeave::CANCEL))
        cancel();
    else if (event.type == OUT)
        _isHeld = false;
}

void PressAndHold::onMouseDown()
{
    // Voids a press that never got its release, so its timer, still pending, finds its token
    // taken.
    cancel();
    Clock& clock = _widget.get_stage().clock;
    _token = std::make_shared<ClickHandler>();
    _pressedAt = clock.now();
    _mayBeLong = canHold;
    _isHeld = true;
    if (_mayBeLong) {
        // The timer holds the token of its own press, not whichever is current. If the pointer has
        // left by then, the token is still used up, and a later release gives nothing.
        clock.after(&_widget, delay, [this, token = _token] {
            if (token->take() && _isHeld)
                onLongClick.dispatch();
        });
    }
}

void PressAndHold::onMouseUp()
{
    if (!_token || !_token->take())
        return;
    // A release may be handled before a timer that is already due, so the length is checked here
    // too.
    const bool isLong = _mayBeLong && _widget.get_stage().clock.now() - _pressedAt >= delay;
    (isLong ? onLongClick : onClick).dispatch();
}

} // namespace tavio
