/*
 * Checks how touches, mouse, wheel and keys become pointer events on widgets. Real Qt events or
 * the simulated hand go in, and listeners on the panel and its two children write what arrives
 * into the log. Two kinds of listener are used: follow() notes each event type of one widget,
 * followClicks() notes only who was clicked, from the innermost widget outwards. Tests that add
 * listeners after a touch do so to leave its first events out of the log.
 */
#include "toolkit/PointerRouter.h"

#include "support/StageFixture.h"

#include <QtTest/qtestmouse.h>

namespace tavio {
namespace {

using namespace props;

/// A panel with two widgets side by side in it.
class PointerRouterTest : public StageFixture {
protected:
    static constexpr QPoint ON_A{50, 50};
    static constexpr QPoint ON_B{150, 50};
    static constexpr QPoint OUTSIDE{500, 500};

    // The listener holds its own copy of the name and does not touch the widget. The type names
    // are indexed by the enum's value, so both must keep the same order.
    void follow(Widget& widget)
    {
        widget.onPointer.add(this, [this, name = widget.get_name()](const PointerEvent& event) {
            const QStringList types{"over", "out", "down", "up", "click", "drag", "lift", "cancel", "wheel"};
            log.note(name + ' ' + types[static_cast<int>(event.type)]);
        });
    }

    void followClicks()
    {
        for (Widget* widget : {&panel, &a, &b})
            log.follow(widget->onPointerClick, widget->get_name());
    }

    // The panel must be declared before its children, as members are initialized in this order.
    Widget& panel = show<Widget>({name("panel"), size(300, 100), fill(0x111111)});
    Widget& a = add<Widget>(panel, DEFAULT_STYLE, {name("a"), size(100, 100), fill(0xFF0000)});
    Widget& b = add<Widget>(panel, DEFAULT_STYLE, {name("b"), size(100, 100), left(100), fill(0x00FF00)});
};

TEST_F(PointerRouterTest, AFingerAndTheMouseGiveTheSameEvents)
{
    follow(a);
    hand.tap(ON_A);
    EXPECT_EQ(log.take(), "a over, a down, a up, a lift, a click, a out");

    hand.press(ON_A);
    hand.release(ON_A);
    // A lifted finger is gone, but the mouse still hovers after its release, so it must leave
    // before the out comes.
    hand.moveTo(OUTSIDE);
    EXPECT_EQ(log.take(), "a over, a down, a up, a lift, a click, a out");
}

TEST_F(PointerRouterTest, EventsPassUpThroughTheAncestors)
{
    followClicks();
    hand.tap(ON_B);
    EXPECT_EQ(log.take(), "b, panel");
}

TEST_F(PointerRouterTest, ADoubleClickIsTwoClicksAndTheRightButtonNone)
{
    log.follow(a.onPointerClick, "click");
    // Qt sends the second press of a double click as an event type of its own, which must count as
    // a press like the first.
    QTest::mouseDClick(stage.windowHandle(), Qt::LeftButton, {}, ON_A);
    QTest::mouseClick(stage.windowHandle(), Qt::RightButton, {}, ON_A);
    EXPECT_EQ(log.take(), "click, click");
}

TEST_F(PointerRouterTest, APressThatEndsElsewhereClicksNeitherWidget)
{
    follow(a);
    follow(b);
    hand.touch(0, ON_A);
    // The same finger moves on to b. From then on b gets what concerns the place (over, up, out),
    // while a, where the press began, gets drag and lift.
    hand.touch(0, ON_B);
    hand.lift(0);
    EXPECT_EQ(log.take(), "a over, a down, a out, b over, a drag, b up, a lift, b out");
}

TEST_F(PointerRouterTest, EachFingerHasItsOwnPress)
{
    followClicks();
    hand.touch(0, ON_A);
    hand.touch(1, ON_B);
    hand.lift(1);
    hand.lift(0);
    EXPECT_EQ(log.take(), "b, panel, a, panel");
}

TEST_F(PointerRouterTest, OnlyASkinThatTakesInputStopsATouch)
{
    followClicks();
    auto& cover = show<Widget>({fullSize()});
    // The cover has no skin yet, so the touch falls through it.
    hand.tap(ON_A);
    EXPECT_EQ(log.take(), "a, panel");

    fill(0x000000, 0)(cover);
    hand.tap(ON_A);
    EXPECT_EQ(log.take(), "");

    // The cover now lets touches through despite its skin, and the panel takes the click in place
    // of its child.
    cover.set_takesInput(false);
    panel.set_childInputEnabled(false);
    hand.tap(ON_A);
    EXPECT_EQ(log.take(), "panel");
}

TEST_F(PointerRouterTest, WhatIsClippedAwayCannotBeTouched)
{
    followClicks();
    // b now begins at 100 in a panel that ends at 120; the touch at 150 lies outside the panel but
    // still reaches b while overflow is allowed.
    panel.set_width(120);
    hand.tap(ON_B);
    EXPECT_EQ(log.take(), "b, panel");

    panel.set_overflow(false);
    hand.tap(ON_B);
    EXPECT_EQ(log.take(), "");
}

TEST_F(PointerRouterTest, HidingAWidgetCancelsItsPressForGood)
{
    hand.touch(0, ON_A);
    follow(a);
    followClicks();
    panel.set_visible(false);
    EXPECT_EQ(log.take(), "a out, a cancel");

    panel.set_visible(true);
    // The finger now lies over a again and gives it an up, but the cancelled press does not come
    // back: neither lift nor click.
    hand.lift(0);
    EXPECT_EQ(log.take(), "a over, a up, a out");
}

TEST_F(PointerRouterTest, ATouchThatTheSystemTakesAwayIsCancelled)
{
    hand.touch(0, ON_A);
    follow(a);
    QTouchEvent cancel(QEvent::TouchCancel);
    QCoreApplication::sendEvent(stage.viewport(), &cancel);
    EXPECT_EQ(log.take(), "a out, a cancel");
    hand.lift(0);
}

TEST_F(PointerRouterTest, AWidgetFreedByItsOwnPressClicksNothingBelowIt)
{
    followClicks();
    a.onPointer.add(this, [this](const PointerEvent& event) {
        // The panel lies beneath the same point, but it must not inherit the press that a took.
        if (event.type == PointerEvent::Type::DOWN)
            a.free();
    });
    hand.touch(0, ON_A);
    processEvents();
    hand.lift(0);
    EXPECT_EQ(log.take(), "");
}

TEST_F(PointerRouterTest, ATouchpadsFractionsAddUpToWheelSteps)
{
    a.onPointer.add(this, [this](const PointerEvent& event) { log.note(QString::number(event.wheelSteps)); });
    // The sums are 0.4, 0.8 and 1.2: an event arrives each time, but a step is given only once a
    // whole one has gathered.
    for (int i = 0; i < 3; ++i)
        stage.pointers.wheel(ON_A, 0.4);
    EXPECT_EQ(log.take(), "0, 0, 1");
}

TEST_F(PointerRouterTest, BackIsEitherKeyOrTheMouseButtonButNoKeyRepeat)
{
    log.follow(stage.onBackKey, "back");
    hand.key(Qt::Key_Back);
    hand.key(Qt::Key_Escape);
    QTest::mouseClick(stage.windowHandle(), Qt::BackButton, {}, ON_A);
    EXPECT_EQ(log.take(), "back, back, back");

    hand.key(Qt::Key_Backspace);
    // The last argument marks the event as an automatic repeat.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Escape, {}, {}, true);
    QCoreApplication::sendEvent(&stage, &repeat);
    EXPECT_EQ(log.take(), "");
}

} // namespace
} // namespace tavio
