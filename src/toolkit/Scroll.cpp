/*
 * Scrolls one child under a bar, with _position as the single measure that drags, the wheel,
 * glides and layout change through scrollTo. handlePointer follows one pointer at a time from
 * beginDrag through continueDrag to endDrag. endDrag hands the last velocity to glide, which runs
 * on the clock's ticks until the list slows down or meets an end.
 */
#include "toolkit/Scroll.h"

#include "toolkit/Factory.h"

#include <algorithm>
#include <cmath>

namespace tavio {

namespace {

/// A press that moves less is still a tap on what lies in the list.
constexpr double DRAG_THRESHOLD = 8;
constexpr double WHEEL_STEP = 48;
constexpr double LEAST_THUMB_HEIGHT = 24;
// In units per second. Exponential decay never reaches zero, so the glide needs a speed at which
// to end.
constexpr double LEAST_VELOCITY = 30;
constexpr std::chrono::duration<double> GLIDE_TIME_CONSTANT = 325ms;

} // namespace

Scroll::Scroll(Stage& stage)
    : Widget(stage)
    , _bar(add<Slider>(*this))
{
    set_overflow(false);
    _bar.set_width(10);
    _bar.set_height(100_pct);
    _bar.set_right(0);
    _bar.get_thumb().set_width(100_pct);
    _bar.set_takesInput(false);
    // The content is added after the bar and would otherwise be drawn over it.
    _bar.setZValue(1);
}

void Scroll::set_autoHidesBar(bool autoHides)
{
    _autoHidesBar = autoHides;
    _bar.setOpacity(autoHides ? 0 : 1);
}

// The constructor adds the bar as child 0, so the content is child 1. Null until there is one.
Widget* Scroll::content() const
{
    return get_children().size() > 1 ? get_children()[1] : nullptr;
}

double Scroll::range() const
{
    return content() ? std::max(0.0, content()->get_height() - get_height()) : 0;
}

void Scroll::alignElements()
{
    Widget::alignElements();
    // Height plus range is the content's height. A view of 400 over content of 1600 shows a
    // quarter, so the thumb is 100 high.
    const double shownShare = range() > 0 ? get_height() / (get_height() + range()) : 1;
    _bar.get_thumb().set_height(std::max(LEAST_THUMB_HEIGHT, shownShare * get_height()));
    // The range may have shrunk with the new sizes, so the position is clamped again.
    scrollTo(_position);
}

void Scroll::scrollTo(double position)
{
    _position = std::clamp(position, 0.0, range());
    _bar.set_value(range() > 0 ? _position / range() : 0);

    // Whole pixels keep the rows' letters, rules and icons in step.
    const double scale = get_screenScale();
    // Only the offset is rounded. _position keeps its fraction, so small steps add up instead of
    // being lost.
    if (Widget* moved = content())
        moved->set_offset({0, -std::round(_position * scale) / scale});
}

void Scroll::handlePointer(const PointerEvent& event)
{
    using enum PointerEvent::Type;
    const double y = mapFromScene(event.position).y();
    if (event.type == WHEEL && range() > 0) {
        stopGliding();
        scrollTo(_position - event.wheelTurn * WHEEL_STEP);
        showBar(true);
        showBar(false);
    } else if (!_drag) {
        if (event.type == DOWN && range() > 0)
            beginDrag(event.pointer, y);
    } else if (event.pointer == _drag->pointer) {
        if (event.type == DRAG)
            continueDrag(*_drag, y);
        else if (event.type == LIFT || event.type == CANCEL)
            endDrag(*std::exchange(_drag, std::nullopt), event.type == LIFT);
    }
}

void Scroll::beginDrag(int pointer, double y)
{
    // A touch that catches a gliding list only stops it.
    const bool isCatch = _velocity != 0;
    stopGliding();
    // Stores the point of the content under the pointer. A press at 200 with position 50 grabs
    // 250; moving to 180 then scrolls to 250 - 180 = 70. A catch counts as scrolling from the
    // start, without the threshold.
    _drag = Drag{pointer, y + _position, isCatch, {}};
    _drag->tracker.add(clock().now(), {0, y});
    if (isCatch)
        get_stage().pointers.capture(pointer, *this);
}

void Scroll::continueDrag(Drag& drag, double y)
{
    drag.tracker.add(clock().now(), {0, y});
    if (!drag.isScrolling) {
        if (std::abs(y + _position - drag.grabbedAt) < DRAG_THRESHOLD)
            return;
        drag.isScrolling = true;
        get_stage().pointers.capture(drag.pointer, *this);
        showBar(true);
    }
    scrollTo(drag.grabbedAt - y);
}

void Scroll::endDrag(const Drag& drag, bool wasLifted)
{
    if (!drag.isScrolling)
        return;
    // A pointer that rested for 100 ms before it was lifted leaves no momentum. The glide then
    // starts at velocity 0, and its first tick ends it and fades the bar.
    const bool isFling = wasLifted && clock().now() - drag.tracker.lastMove() < 100ms;
    // Negated because the position grows as the pointer moves up.
    _velocity = isFling ? -drag.tracker.velocity().y() : 0;
    _glidedAt = clock().now();
    clock().onTick.add(_glide, [this] { glide(); });
}

void Scroll::glide()
{
    const Clock::TimePoint now = clock().now();
    const double decay = std::exp(-(now - std::exchange(_glidedAt, now)) / GLIDE_TIME_CONSTANT);
    // The distance covered while the velocity decays, so the path does not depend on the tick
    // rate. At 1000 units per second, a tick of 16 ms moves about 15.6 units, and the whole glide
    // nears 325.
    const double target = _position + _velocity * GLIDE_TIME_CONSTANT.count() * (1 - decay);
    _velocity *= decay;
    scrollTo(target);
    // scrollTo clamps, so a position other than the target means that an end was reached.
    if (_position != target || std::abs(_velocity) < LEAST_VELOCITY) {
        stopGliding();
        showBar(false);
    }
}

void Scroll::stopGliding()
{
    _glide.renew();
    _velocity = 0;
}

void Scroll::showBar(bool isMoving)
{
    if (_autoHidesBar)
        _bar.fadeTo(isMoving ? 1 : 0, {isMoving ? 0ms : 500ms, QEasingCurve::InExpo});
}

} // namespace tavio
