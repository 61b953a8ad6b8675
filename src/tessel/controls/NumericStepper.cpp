/*
 * Lays out three neighbouring values between a minus and a plus button, and steps through the list
 * while either is held. A press steps at once and hooks enterFrame() to the clock's tick, and the
 * release unhooks it. Signals come from step() alone.
 */
#include "tessel/controls/NumericStepper.h"

#include "toolkit/Props.h"

#include <algorithm>

namespace tavio {

namespace {

constexpr auto FIRST_REPEAT = 500ms;
constexpr auto NEXT_REPEAT = 140ms;

} // namespace

NumericStepperBase::NumericStepperBase(Stage& stage)
    : VBox(stage)
{
    using namespace props;
    // clang-format off
    configure(*this, {
        h(100_pct),
        child(down_btn, "NumericStepper", {text("-"), size(100_pct, 20_pct)}),
        child<VBox>({size(100_pct, 60_pct),
            child(label_topfade, "StepperFaded", {h(33_pct)}),
            child<Widget>("FullHRBlue"),
            child(label, "Stepper", {h(33_pct)}),
            child<Widget>("FullHRBlue"),
            child(label_bottomfade, "StepperFaded", {h(33_pct)}),
        }),
        child(up_btn, "NumericStepper", {text("+"), size(100_pct, 20_pct)}),
    });
    // clang-format on
}

NumericStepper::NumericStepper(Stage& stage)
    : NumericStepperBase(stage)
{
    down_btn->onPress.add(this, [this] { onMouseDown(-1); });
    down_btn->onRelease.add(this, &NumericStepper::onMouseUp);
    up_btn->onPress.add(this, [this] { onMouseDown(1); });
    up_btn->onRelease.add(this, &NumericStepper::onMouseUp);
}

void NumericStepper::set_data(QVariantList values)
{
    _data = std::move(values);
    // Selecting the same index again fits it to the new list and refreshes the labels: index 5
    // becomes 2 when three values are left.
    set_selected(_selected);
}

void NumericStepper::set_selected(int index)
{
    // The upper bound is applied last, so that an empty list gives -1. With five values, 7 becomes
    // 4.
    _selected = std::min(std::max(index, 0), static_cast<int>(_data.size()) - 1);
    label_topfade->set_text(textAt(_selected - 1));
    label->set_text(textAt(_selected));
    label_bottomfade->set_text(textAt(_selected + 1));
}

QString NumericStepper::textAt(int index) const
{
    // Past either end the label is blank. A "7" shows as "07", and longer texts stay whole.
    return index >= 0 && index < _data.size() ? _data[index].toString().rightJustified(2, u'0') : QString();
}

void NumericStepper::onMouseDown(int direction)
{
    _scrollDirection = direction;
    clock().onTick.add(this, &NumericStepper::enterFrame);
    step();
}

void NumericStepper::onMouseUp()
{
    clock().onTick.remove(this, &NumericStepper::enterFrame);
    _isScrolling = false;
}

void NumericStepper::enterFrame()
{
    // Each step resets the time, so the wait counts from the latest step: over 500 ms before the
    // first repeat, over 140 ms before the others.
    if (clock().now() - _mouseDownTime > (_isScrolling ? NEXT_REPEAT : FIRST_REPEAT)) {
        _isScrolling = true;
        step();
    }
}

void NumericStepper::step()
{
    _mouseDownTime = clock().now();
    const int before = _selected;
    // At either end the index is clamped back to where it was, and nothing is dispatched.
    set_selected(before + _scrollDirection);
    // A listener may move the selection again, so both signals get the index of this step.
    if (const int index = _selected; index != before) {
        onChange.dispatch(index);
        onChangeDir.dispatch(index, _scrollDirection);
    }
}

} // namespace tavio
