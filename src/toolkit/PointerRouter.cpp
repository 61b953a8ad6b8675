/*
 * Keeps, for each pointer, the chain of widgets it hovers, the chain it pressed and the widget
 * that captured it. Moves, presses and releases first bring the hover up to date, then send their
 * own events to the stored chains. Handlers may free widgets or call back into the router, so
 * state is changed before the events that tell of it, and events go to copies of the chains.
 */
#include "toolkit/PointerRouter.h"

#include "toolkit/Stage.h"
#include "toolkit/Widget.h"

#include <algorithm>

namespace tavio {

using enum PointerEvent::Type;

namespace {

using Widgets = std::vector<QPointer<Widget>>;

// Gives an empty chain for null, as when nothing lies under the pointer.
Widgets withAncestors(Widget* widget)
{
    Widgets chain;
    for (; widget; widget = widget->get_parent())
        chain.emplace_back(widget);
    return chain;
}

Widgets without(Widgets widgets, const Widgets& others)
{
    std::erase_if(widgets, [&](const auto& widget) { return std::ranges::count(others, widget) > 0; });
    return widgets;
}

/// Takes the widgets that match out of the list and gives them.
Widgets extract(Widgets& widgets, const std::function<bool(const Widget&)>& matches)
{
    // Freed widgets stay in the list and so are missing from the result. With a match on the first
    // of A, B and C, the list keeps B and C and the result is A.
    const Widgets all = widgets;
    std::erase_if(widgets, [&](const auto& widget) { return widget && matches(*widget); });
    return without(all, widgets);
}

void deliver(const PointerEvent& event, const Widgets& widgets)
{
    for (const auto& widget : widgets) {
        // Checked at each turn, because the handler before may have freed this widget.
        if (widget)
            widget->deliver(event);
    }
}

} // namespace

PointerRouter::PointerRouter(Stage& stage)
    : _stage(stage)
{
}

void PointerRouter::move(int pointer, QPointF position)
{
    hover(pointer, position);
    // The pressed widgets get the drag even when the pointer has left them. Without a press the
    // chain is empty and nobody gets it.
    send(DRAG, pointer, _pointers[pointer].pressed);
}

void PointerRouter::press(int pointer, QPointF position, bool isDoubleTap)
{
    Pointer& state = _pointers[pointer];
    // A release can get lost, as when another window takes the mouse in the middle of a press.
    if (!state.pressed.empty())
        cancel(pointer, [](const Widget&) { return true; });
    // Has to come before hover(), which would follow the old captor instead of the position.
    state.captor = nullptr;
    hover(pointer, position);
    state.pressed = state.hovered;
    send(DOWN, pointer, state.pressed, isDoubleTap);
}

void PointerRouter::release(int pointer, QPointF position)
{
    Pointer& state = _pointers[pointer];
    if (position != state.position)
        move(pointer, position);
    // Needed even when the pointer stood still, because the widgets under it may have changed.
    hover(pointer, position);

    send(UP, pointer, state.hovered);
    const Chain pressed = std::exchange(state.pressed, {});
    // A click needs the same chain at both ends and no captor. Pressing a button and lifting
    // beside it on its parent sends LIFT to both, but no CLICK.
    const bool isClick = !std::exchange(state.captor, nullptr) && pressed == state.hovered;
    send(LIFT, pointer, pressed);
    if (isClick)
        send(CLICK, pointer, pressed);
}

void PointerRouter::wheel(QPointF position, double turn)
{
    // Fractions are carried over to later turns: three turns of 0.4 give 0, 0 and 1 steps and
    // leave 0.2. The cast cuts towards zero, so -1.5 gives -1 and leaves -0.5.
    _unfinishedTurn += turn;
    const int steps = static_cast<int>(_unfinishedTurn);
    _unfinishedTurn -= steps;
    deliver({.type = WHEEL, .position = position, .wheelTurn = turn, .wheelSteps = steps}, chainAt(position));
}

void PointerRouter::leave(int pointer)
{
    cancel(pointer, [](const Widget&) { return true; });
    // Erased last, because cancel() and send() look the pointer up with an operator that would
    // create it again.
    _pointers.erase(pointer);
}

void PointerRouter::capture(int pointer, Widget& widget)
{
    _pointers[pointer].captor = &widget;
    // The captor and its ancestors keep the press. Widgets inside it get OUT and CANCEL.
    cancel(pointer, [&](const Widget& other) { return !widget.isWithin(other); });
}

void PointerRouter::cancelWithin(const Widget& widget)
{
    for (auto& [pointer, state] : _pointers) {
        const bool hadPress =
            !state.pressed.empty() && state.pressed.front() && state.pressed.front()->isWithin(widget);
        // The ancestors saw the press only through the widget, so it is over for them too.
        cancel(pointer, [&](const Widget& other) { return hadPress || other.isWithin(widget); });
    }
}

Widget* PointerRouter::hovered(int pointer) const
{
    const auto state = _pointers.find(pointer);
    return state == _pointers.end() || state->second.hovered.empty() ? nullptr
                                                                     : state->second.hovered.front();
}

PointerRouter::Chain PointerRouter::chainAt(QPointF position) const
{
    // Pending layout changes would otherwise make the search use old positions.
    _stage.layoutNow();
    return withAncestors(_stage.get_root().widgetAt(position));
}

// Only the difference between the chains is told, OUT before OVER. Going from an icon to a label
// in the same button sends OUT to the icon and OVER to the label, and nothing to the button.
void PointerRouter::hover(int pointer, QPointF position)
{
    Pointer& state = _pointers[pointer];
    state.position = position;
    const Chain now = state.captor ? withAncestors(state.captor) : chainAt(position);
    const Chain before = std::exchange(state.hovered, now);
    send(OUT, pointer, without(before, now));
    send(OVER, pointer, without(now, before));
}

void PointerRouter::cancel(int pointer, const std::function<bool(const Widget&)>& isCancelled)
{
    Pointer& state = _pointers[pointer];
    // Both chains are trimmed before anything is sent, so a handler that cancels again finds these
    // widgets gone.
    const Chain left = extract(state.hovered, isCancelled);
    const Chain released = extract(state.pressed, isCancelled);
    send(OUT, pointer, left);
    send(CANCEL, pointer, released);
}

// The chain is a copy, because handlers change the pointer's own.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void PointerRouter::send(PointerEvent::Type type, int pointer, Chain chain, bool isDoubleTap)
{
    deliver({type, pointer, _pointers[pointer].position, isDoubleTap}, chain);
}

} // namespace tavio
