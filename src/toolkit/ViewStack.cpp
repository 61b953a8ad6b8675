/*
 * Switches between children through a history of indexes. showChild pushes and back pops before
 * they call slide, which therefore finds the entering child at the history's new end.
 */
#include "toolkit/ViewStack.h"

#include "toolkit/Stage.h"

#include <algorithm>

namespace tavio {

namespace {

constexpr double LEFTWARDS = -1;
constexpr double RIGHTWARDS = 1;

} // namespace

void ViewStack::onCreate()
{
    // Needs at least one child, since the history starts with index 0.
    for (Widget* child : get_children())
        child->set_visible(child == &get_current());
}

void ViewStack::showChild(const QString& name)
{
    const auto child = std::ranges::find(get_children(), name, &Widget::get_name);
    Widget& leaving = get_current();
    if (child == get_children().end() || *child == &leaving)
        return;
    _history.push_back(child - get_children().begin());
    slide(leaving, LEFTWARDS);
}

void ViewStack::back()
{
    if (_history.size() < 2)
        return;
    Widget& leaving = get_current();
    _history.pop_back();
    slide(leaving, RIGHTWARDS);
}

void ViewStack::slide(Widget& leaving, double direction)
{
    const Motion motion{slideDuration, QEasingCurve::Linear};
    const QPointF distance(direction * get_width(), 0);

    // What is on its way out takes no more input: a quick second tap would act on a screen already left.
    leaving.set_takesInput(false);
    get_stage().pointers.cancelWithin(leaving);
    leaving.slideTo(distance, motion, [&leaving] { leaving.set_visible(false); });

    Widget& entering = get_current();
    entering.set_takesInput(true);
    entering.set_visible(true);
    // With a width of 400, showChild sends the leaving child to -400 and brings this one from 400
    // to 0.
    entering.set_offset(-distance);
    // This also replaces a slide out still under way, so its hiding callback never runs.
    entering.slideTo({}, motion);
}

} // namespace tavio
