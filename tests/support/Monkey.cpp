/*
 * Drives a stage with random gestures through a `Hand`. Each `act` gathers the controls that can
 * be hit, draws a habit by its percentage and performs it; most habits take their position from
 * `aim`, which favours controls tried least for that action. The counts in `_tries` last from one
 * act to the next, while the list of controls is made anew. A finger or mouse button may stay down
 * across acts until `letGo`. Every choice draws on the one seeded generator, so adding or
 * reordering a draw changes what a given seed does.
 */
#include "support/Monkey.h"

#include "support/Testing.h"
#include "tessel/widgets/CameraCell.h"
#include "toolkit/Button.h"
#include "toolkit/InputText.h"

#include <algorithm>
#include <array>

namespace tavio {

namespace {

/// A hand's own gestures use 0 and 1.
constexpr int SPARE_FINGER = 2;

/// In a window with a shorter side there is little to do, so the monkey soon leaves it.
constexpr int CRAMPED = 200;

bool isControl(const Widget& widget)
{
    return dynamic_cast<const Button*>(&widget) || dynamic_cast<const InputText*>(&widget)
           || dynamic_cast<const CameraCell*>(&widget);
}

} // namespace

Monkey::Monkey(Stage& stage, ManualClock& clock, Hand& hand, std::uint32_t seed)
    : _stage(stage)
    , _clock(clock)
    , _hand(hand)
    , _random(seed)
{
}

void Monkey::act(Widget& surface, const QString& place)
{
    struct Habit {
        int percent;
        void (Monkey::*action)();
    };
    // The percentages must add up to 100: the draw is from 0 to 99, and the habit found is used
    // without a check for none.
    static constexpr std::array<Habit, 12> HABITS{{
        {48, &Monkey::tap},
        {8, &Monkey::click},
        {6, &Monkey::longPress},
        {9, &Monkey::drag},
        {3, &Monkey::pinch},
        {4, &Monkey::wheel},
        {3, &Monkey::holdFinger},
        {3, &Monkey::holdMouse},
        {4, &Monkey::pressKey},
        {3, &Monkey::goBack},
        {5, &Monkey::type},
        {4, &Monkey::resize},
    }};

    _controls.clear();
    collectControls(surface, place);

    int draw = below(100);
    // Takes each share off the draw until it falls below zero. A draw of 60 leaves 12 after `tap`,
    // 4 after `click` and -2 after `longPress`, which is chosen.
    const auto habit = std::ranges::find_if(HABITS, [&](Habit each) { return (draw -= each.percent) < 0; });
    (this->*habit->action)();

    if (std::min(_stage.width(), _stage.height()) < CRAMPED && oneIn(3))
        resize();
    if ((_holdsFinger || _holdsMouse) && oneIn(5))
        letGo();
}

void Monkey::letGo()
{
    // The flag is cleared as it is read, so a second call lifts nothing.
    if (std::exchange(_holdsFinger, false))
        _hand.lift(SPARE_FINGER);
    if (std::exchange(_holdsMouse, false))
        _hand.release(anywhere());
}

void Monkey::collectControls(Widget& widget, const QString& path)
{
    if (!widget.isVisible())
        return;
    if (isControl(widget)) {
        const QPoint centre = Hand::centreOf(widget);
        // A control that is covered, or whose centre is outside the window, is left out: a touch
        // there would land on something else.
        const Widget* hit = _stage.get_root().widgetAt(centre);
        if (_stage.rect().contains(centre) && hit && hit->isWithin(widget))
            _controls.push_back({path, centre});
    }
    // The index counts hidden children too, so a control keeps its key, such as "/0/2" after the
    // place, when a sibling is shown or hidden.
    for (int index = 0; Widget * child : widget.get_children())
        collectControls(*child, path + u'/' + QString::number(index++));
}

QPoint Monkey::anywhere()
{
    return {below(_stage.width()), below(_stage.height())};
}

QPoint Monkey::aim(const QString& action)
{
    // Now and then a touch goes to no control in particular, as it must when there is none.
    if (_controls.empty() || oneIn(8))
        return anywhere();
    // `min_element` gives the first of equals, so the shuffle decides between controls tried
    // equally often. It also makes the front one a random pick.
    std::ranges::shuffle(_controls, _random);
    // A key not seen before starts at 0, so an untried control comes first. The action is part of
    // the key: `tap` and `click` share one count, and so do the three that hold.
    const auto tries = [&](const Control& control) -> int& { return _tries[action + control.key]; };
    const Control& chosen = oneIn(3) ? _controls.front() : *std::ranges::min_element(_controls, {}, tries);
    ++tries(chosen);
    return chosen.position;
}

void Monkey::tap()
{
    const QPoint position = aim("tap");
    _hand.tap(position);
    if (oneIn(10))
        _hand.tap(position);
}

void Monkey::click()
{
    // The button may still be down from `holdMouse`, and must be up before it can be pressed
    // again.
    letGo();
    const QPoint position = aim("tap");
    _hand.press(position);
    _hand.release(position);
}

void Monkey::longPress()
{
    _hand.touch(0, aim("hold"));
    _clock.run(std::chrono::milliseconds(400 + below(600)));
    _hand.lift(0);
}

void Monkey::drag()
{
    const QPoint from = aim("drag");
    // From 300 pixels to the left to 299 to the right, at the same height.
    const QPoint sideways = from + QPoint(below(600) - 300, 0);
    _hand.drag(from, oneIn(2) ? sideways : anywhere(), oneIn(2) ? 60ms : 600ms);
}

void Monkey::pinch()
{
    const int from = below(200);
    const int to = below(400);
    _hand.pinch(aim("pinch"), from, to);
}

void Monkey::wheel()
{
    const QPoint position = aim("wheel");
    // From -5 to 5, so a turn of nothing can occur as well.
    const int steps = below(11) - 5;
    for (int turns = 1 + below(20); turns > 0; --turns)
        _hand.wheel(position, steps);
}

void Monkey::holdFinger()
{
    // If this finger is already down, the hand moves it instead of pressing it again.
    _hand.touch(SPARE_FINGER, aim("hold"));
    _holdsFinger = true;
}

void Monkey::holdMouse()
{
    // A button already held is dragged elsewhere; a second press without a release would not be
    // what a mouse does.
    if (std::exchange(_holdsMouse, true))
        _hand.moveTo(anywhere());
    else
        _hand.press(aim("hold"));
}

void Monkey::pressKey()
{
    static constexpr std::array KEYS{Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Return,   Qt::Key_Backspace,
                                     Qt::Key_Delete, Qt::Key_Left,    Qt::Key_Down,     Qt::Key_Home,
                                     Qt::Key_End,    Qt::Key_Space,   Qt::Key_PageDown, Qt::Key_Menu};
    for (int count = 1 + below(3); count > 0; --count)
        _hand.key(anyOf(KEYS));
}

void Monkey::goBack()
{
    _hand.key(oneIn(2) ? Qt::Key_Escape : Qt::Key_Back);
}

void Monkey::type()
{
    // Among them a number beyond 32 bits, a Qt placeholder with markup, a path with quotes,
    // right-to-left script and a very wide word.
    static const std::array<QString, 9> TEXTS{"a",
                                              "7",
                                              "-1",
                                              "99999999999",
                                              " ",
                                              "%1 {server} <b>",
                                              "../\"&;=\\",
                                              "Ёж שלום 日本",
                                              QString(100, u'W')};
    _hand.type(anyOf(TEXTS));
}

void Monkey::resize()
{
    static constexpr std::array<QSize, 6> SIZES{
        {{640, 400}, {400, 640}, {320, 480}, {800, 480}, {1, 1}, {640, 2}}};
    const QSize odd{1 + below(700), 1 + below(700)};
    const QSize tiny{1 + below(80), 1 + below(80)};
    // Three in four come from the list, the rest equally from the odd and the tiny sizes, which go
    // down to one pixel.
    _stage.resize(oneIn(4) ? (oneIn(2) ? odd : tiny) : anyOf(SIZES));
    processEvents();
}

} // namespace tavio
