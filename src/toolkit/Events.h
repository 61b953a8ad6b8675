#pragma once

#include <QPointF>

namespace tavio {

class Widget;

/// What a finger or the mouse did. An event goes to the topmost widget concerned and then up through its
/// ancestors.
struct PointerEvent {
    enum class Type {
        OVER,   ///< Came onto the widget.
        OUT,    ///< Left the widget, or the widget can no longer be reached.
        DOWN,   ///< Went down on the widget.
        UP,     ///< Came up on the widget, wherever it went down.
        CLICK,  ///< Went down and came up on the same widget.
        DRAG,   ///< Moved, anywhere, after going down on the widget.
        LIFT,   ///< Came up, anywhere, after going down on the widget.
        CANCEL, ///< Went down on the widget and will not lift for it.
        WHEEL,
    };

    Type type = Type::OVER;
    int pointer = 0;
    QPointF position; ///< In screen pixels.
    bool isDoubleTap = false;
    double wheelTurn = 0; ///< In steps, positive away from the user. A touchpad gives fractions.
    int wheelSteps = 0;   ///< The whole steps that this turn completes.
};

/// What a GestureRecognizer saw. It goes to the recogniser's widget and then up through its ancestors.
struct Gesture {
    enum class Type { PAN, PINCH, SWIPE, END };

    Type type = Type::END;
    Widget* source = nullptr;
    QPointF displacement; ///< Of a pan, in screen pixels since the previous report.
    double ratio = 1;     ///< Of a pinch: the fingers' distance over the one reported before.
    QPointF midpoint;     ///< Of a pinch, in screen pixels.
    QPointF velocity;     ///< Of a swipe, in screen pixels per quarter of a second.
};

} // namespace tavio
