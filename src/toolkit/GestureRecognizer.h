#pragma once

#include "toolkit/Events.h"
#include "toolkit/VelocityTracker.h"

#include <vector>

namespace tavio {

/// Reads pans, pinches and swipes from the presses on a widget, and reports them on the `onGesture` of the
/// widget and of its ancestors. It is meant to be a member of that widget.
class GestureRecognizer {
public:
    /// A swipe is a pan whose finger lifts within the time-out of its last movement.
    GestureRecognizer(Widget& widget, Clock::Duration swipeTimeout);

    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;

private:
    enum class State { WAITING, PANNING, TWO_FINGERS };

    struct Finger {
        int pointer;
        QPointF reported;
    };

    void onPointer(const PointerEvent& event);
    void addFinger(const PointerEvent& event);
    void moveFinger(Finger& finger, QPointF position);
    void removeFinger(int pointer, bool wasLifted);
    void report(Gesture gesture) const;

    Widget& _widget;
    Clock::Duration _swipeTimeout;
    std::vector<Finger> _fingers;
    VelocityTracker _tracker;
    State _state = State::WAITING;
    bool _hadTwoFingers = false;
};

/// Which way a swipe turns the pages: 1 for a fast one to the left, -1 for a fast one to the right, else 0.
int pagingDirection(const Gesture& swipe);

} // namespace tavio
