#pragma once

#include "base/Signal.h"
#include "toolkit/Widget.h"

#include <chrono>
#include <memory>

namespace tavio {

/// The token of one press. Its release and its timer both reach for it, and the first decides.
class ClickHandler {
public:
    bool take() { return std::exchange(_enabled, false); }

private:
    bool _enabled = true;
};

/// Tells a click on a widget from a long click. A press gives at most one of them. It is meant to be a member
/// of that widget.
class PressAndHold {
public:
    /// What becomes of a press that leaves the widget.
    enum class OnLeave { CANCEL, ALLOW_RETURN };

    PressAndHold(Widget& widget, OnLeave onLeave);

    /// The press under way gives nothing.
    void cancel();

    std::chrono::milliseconds delay = 500ms;

    /// While false, a new press is a click however long it lasts.
    bool canHold = true;

    Signal<> onClick;
    Signal<> onLongClick;

private:
    void onPointer(const PointerEvent& event);
    void onMouseDown();
    void onMouseUp();

    Widget& _widget;
    OnLeave _onLeave;
    std::shared_ptr<ClickHandler> _token;
    Clock::TimePoint _pressedAt;
    bool _mayBeLong = false;
    bool _isHeld = false;
};

} // namespace tavio
