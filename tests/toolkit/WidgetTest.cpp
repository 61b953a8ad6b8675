/*
 * Checks what freeing a widget ends, and how its fades and slides run against the fixture's clock.
 * Callbacks write to the log, so an empty log after time has passed proves that they were dropped.
 */
#include "toolkit/Widget.h"

#include "support/StageFixture.h"

#include <QPointer>

namespace tavio {
namespace {

using namespace props;
using WidgetTest = StageFixture;

TEST_F(WidgetTest, FreeingEndsListenersTimersTweensAndIdsAtOnceAndMemoryLater)
{
    auto& parent = show<Widget>({child<Widget>({name("child"), id("unique")})});
    const QPointer<Widget> inner = &find("child");
    clock.onTick.add(inner.get(), [this] { log.note("tick"); });
    clock.after(inner.get(), 10ms, [this] { log.note("timer"); });
    inner->fadeTo(0, {10ms}, [this] { log.note("faded"); });
    EXPECT_THROW(show<Widget>({id("unique")}), std::runtime_error);

    parent.free();
    // The widget is freed but its memory still exists, so the call is valid and must start
    // nothing.
    inner->slideTo({1, 1}, {10ms}, [this] { log.note("slid"); });
    EXPECT_EQ(clock.onTick.listenerCount(), 0U);
    EXPECT_TRUE(stage.get_root().get_children().empty());
    // The id is free for use at once, before the old widget is deleted.
    const auto& successor = show<Widget>({id("unique")});
    clock.run(1s);
    EXPECT_EQ(log.take(), "");

    EXPECT_TRUE(waitUntil([&] { return inner.isNull(); }));
    // The late deletion must not take the id away from its new owner.
    EXPECT_EQ(stage.widgetById("unique"), &successor);
}

TEST_F(WidgetTest, AFadeShowsAtItsStartAndHidesAtItsEnd)
{
    auto& widget = show<Widget>({hidden(), transparent()});
    widget.fadeTo(1, {1s});
    EXPECT_TRUE(widget.get_visible());
    clock.run(100ms);
    // Half the way after a tenth of the time, as an exponential ease-out gives: 1 - 2^(-10 * 0.1)
    // = 0.5.
    EXPECT_NEAR(widget.opacity(), 0.5, 0.01);

    // Starts from the current 0.5, so half the time leads to 0.25.
    widget.fadeTo(0, {200ms, QEasingCurve::Linear});
    clock.run(100ms);
    EXPECT_NEAR(widget.opacity(), 0.25, 0.01);
    EXPECT_TRUE(widget.get_visible());
    clock.run(100ms);
    EXPECT_FALSE(widget.get_visible());
    EXPECT_EQ(clock.onTick.listenerCount(), 0U);
}

TEST_F(WidgetTest, ATweenReplacesOnlyThatOfItsOwnPropertyWithoutCompletingIt)
{
    auto& widget = show<Widget>();
    widget.fadeTo(0.5, {100ms}, [this] { log.note("faded"); });
    widget.slideTo({100, 0}, {100ms}, [this] { log.note("first slide"); });
    clock.tick();
    // A tween of no duration completes within the call, without a tick.
    widget.slideTo({0, 30}, {0ms}, [this] { log.note("second slide"); });
    EXPECT_EQ(log.take(), "second slide");

    clock.run(1s);
    EXPECT_EQ(log.take(), "faded");
    EXPECT_EQ(widget.pos(), QPointF(0, 30));
}

} // namespace
} // namespace tavio
