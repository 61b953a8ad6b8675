/*
 * Turns one widget's pointer events into pans, pinches, swipes and an end. onPointer keeps up to
 * two fingers; moveFinger reports movement once it is large enough, and removeFinger adds a swipe
 * if one is due and closes the gesture. The state decides between pan and pinch, and the tracker
 * supplies the speed for a swipe.
 */
#include "toolkit/GestureRecognizer.h"

#include "toolkit/Stage.h"
#include "toolkit/Widget.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace tavio {

namespace {

/// Shorter movements, as a share of the surface's diagonal, are a finger's tremble.
constexpr double LEAST_MOVEMENT = 0.008;
constexpr double VELOCITY_FACTOR = 0.25;
constexpr double PAGING_VELOCITY = 300;

} // namespace

GestureRecognizer::GestureRecognizer(Widget& widget, Clock::Duration swipeTimeout)
    : _widget(widget)
    , _swipeTimeout(swipeTimeout)
{
    // The listener holds this by address, so the recogniser must stay where it is while the widget
    // sends events.
    widget.onPointer.add(&widget, [this](const PointerEvent& event) { onPointer(event); });
}

void GestureRecognizer::onPointer(const PointerEvent& event)
{
    using enum PointerEvent::Type;
    const auto finger = std::ranges::find(_fingers, event.pointer, &Finger::pointer);
    if (finger == _fingers.end()) {
        // A third finger is not recorded, so its later events match no entry and are ignored.
        if (event.type == DOWN && _fingers.size() < 2)
            addFinger(event);
    } else if (event.type == DRAG) {
        moveFinger(*finger, event.position);
    } else if (event.type == LIFT || event.type == CANCEL) {
        removeFinger(event.pointer, event.type == LIFT);
    }
}

void GestureRecognizer::addFinger(const PointerEvent& event)
{
    _fingers.push_back({event.pointer, event.position});
    _hadTwoFingers = _fingers.size() == 2;
    _state = _hadTwoFingers ? State::TWO_FINGERS : State::WAITING;
    _tracker = {};
    _tracker.add(_widget.get_stage().clock.now(), event.position);
}

void GestureRecognizer::moveFinger(Finger& finger, QPointF position)
{
    const Stage& stage = _widget.get_stage();
    _tracker.add(stage.clock.now(), position);
    // On a surface of 600 by 800 the limit is 8 pixels. The reported place stays put below it, so
    // slow movements add up.
    if (QLineF(finger.reported, position).length()
        < LEAST_MOVEMENT * std::hypot(stage.width(), stage.height()))
        return;

    const QLineF spanBefore(_fingers.front().reported, _fingers.back().reported);
    const QPointF displacement = position - std::exchange(finger.reported, position);
    const QLineF span(_fingers.front().reported, _fingers.back().reported);
    if (_state != State::TWO_FINGERS) {
        _state = State::PANNING;
        report({.type = Gesture::Type::PAN, .displacement = displacement});
    } else if (!spanBefore.isNull() && !span.isNull()) {
        // Fingers 100 pixels apart that move to 150 give a ratio of 1.5; the check for null spans
        // avoids dividing by zero.
        report({.type = Gesture::Type::PINCH,
                .ratio = span.length() / spanBefore.length(),
                .midpoint = span.center()});
    }
}

void GestureRecognizer::removeFinger(int pointer, bool wasLifted)
{
    std::erase_if(_fingers, [pointer](const Finger& finger) { return finger.pointer == pointer; });
    const State state = std::exchange(_state, State::WAITING);
    // A lone finger that never moved past the limit ends without any report.
    if (state == State::WAITING)
        return;

    // The finger that stays behind after a pinch may pan, but it turns no page.
    const bool isPrompt = _widget.get_stage().clock.now() - _tracker.lastMove() <= _swipeTimeout;
    if (state == State::PANNING && wasLifted && isPrompt && !_hadTwoFingers)
        report({.type = Gesture::Type::SWIPE, .velocity = _tracker.velocity() * VELOCITY_FACTOR});
    report({.type = Gesture::Type::END});
}

void GestureRecognizer::report(Gesture gesture) const
{
    gesture.source = &_widget;
    for (Widget* widget = &_widget; widget; widget = widget->get_parent())
        widget->onGesture.dispatch(gesture);
}

int pagingDirection(const Gesture& swipe)
{
    // A swipe to the left gives 1, one to the right -1, and a speed of exactly 300 still gives 0.
    if (std::abs(swipe.velocity.x()) <= PAGING_VELOCITY)
        return 0;
    return swipe.velocity.x() < 0 ? 1 : -1;
}

} // namespace tavio
