/*
 * Checks dragging, gliding, the wheel and the bar of a Scroll full of buttons. Each row logs its
 * number when clicked, so the log shows whether a touch counted as a click or as scrolling. A
 * glide listens to the clock's tick, and a listener count of 0 proves that it has ended and costs
 * nothing more.
 */
#include "toolkit/Scroll.h"

#include "support/StageFixture.h"

namespace tavio {
namespace {

using namespace props;

/// Forty rows of 50 in an area 400 high.
class ScrollTest : public StageFixture {
protected:
    static constexpr double RANGE = 1600;

    // The rows must be laid out before a test touches them by position.
    ScrollTest()
    {
        for (int i = 0; i < 40; ++i)
            log.follow(add<Button>(rows, DEFAULT_STYLE, {size(100_pct, 50)}).onPointerClick,
                       QString::number(i));
        stage.layoutNow();
    }

    // Moves 120 pixels in 120 ms, so the glide starts from 120 past the old position.
    void fling() { hand.drag({100, 350}, {100, 230}, 120ms); }

    Scroll& scroll = show<Scroll>({size(300, 400)});
    VBox& rows = add<VBox>(scroll, DEFAULT_STYLE, {w(100_pct)});
};

TEST_F(ScrollTest, ATremblingTapClicksItsRow)
{
    // Seven pixels are too few for a drag; y = 70 lies in row 1, from 50 to 100.
    hand.drag({100, 70}, {100, 63}, 60ms);
    EXPECT_EQ(log.take(), "1");
    EXPECT_EQ(scroll.get_position(), 0);
}

TEST_F(ScrollTest, ADragMovesTheRowsWithTheFingerAndClicksNone)
{
    const auto& row = static_cast<Button&>(*rows.get_children()[6]);
    hand.touch(0, {100, 325});
    EXPECT_TRUE(row.get_pressed());
    // Scrolling takes the press away from the row, which began at 300 and has followed the finger
    // up by 100.
    hand.touch(0, {100, 225});
    EXPECT_FALSE(row.get_pressed());
    EXPECT_EQ(Hand::areaOf(row).top(), 200);

    clock.run(300ms);
    hand.lift(0);
    clock.run(1s);
    EXPECT_EQ(log.take(), "");
    EXPECT_EQ(scroll.get_position(), 100) << "a finger that rested leaves no momentum";

    // (225 + 100) / 50 = 6.5, so the same row lies under the finger and can be clicked again.
    hand.tap({100, 225});
    EXPECT_EQ(log.take(), "6");
}

TEST_F(ScrollTest, AFlingGlidesOnSlowsDownAndStops)
{
    fling();
    clock.run(100ms);
    // 120 is the finger's share; the rest is the glide's.
    const double early = scroll.get_position() - 120;
    clock.run(100ms);
    const double late = scroll.get_position() - 120 - early;
    EXPECT_GT(late, 0);
    EXPECT_LT(late, early);

    clock.run(2s);
    EXPECT_NEAR(scroll.get_position(), 435, 10);
    EXPECT_EQ(clock.onTick.listenerCount(), 0U);
}

TEST_F(ScrollTest, AGlideEndsAtTheLastRow)
{
    // The drag leads to 1570, so only 30 remain to glide, and the position must stop at the end
    // exactly.
    scroll.scrollTo(RANGE - 150);
    fling();
    clock.run(100ms);
    EXPECT_EQ(scroll.get_position(), RANGE);
    EXPECT_EQ(clock.onTick.listenerCount(), 0U);
}

TEST_F(ScrollTest, ATouchThatCatchesAGlideOnlyStopsIt)
{
    fling();
    clock.run(100ms);
    const double caughtAt = scroll.get_position();
    hand.tap({100, 100});
    clock.run(1s);
    EXPECT_DOUBLE_EQ(scroll.get_position(), caughtAt);
    EXPECT_EQ(log.take(), "");
}

TEST_F(ScrollTest, TheWheelScrollsWithinTheContentAndShowsTheBarForAMoment)
{
    scroll.set_autoHidesBar(true);
    hand.wheel({100, 100}, -2);
    // One step is 48 pixels, so three steps back from 96 would lead to -48 and are held at 0.
    EXPECT_EQ(scroll.get_position(), 96);
    EXPECT_EQ(scroll.get_bar().opacity(), 1);

    hand.wheel({100, 100}, 3);
    EXPECT_EQ(scroll.get_position(), 0);
    hand.wheel({100, 100}, -100);
    EXPECT_EQ(scroll.get_position(), RANGE);
    // 1600 of 2000 pixels lie above the view: 400 * 0.8 = 320.
    EXPECT_EQ(Hand::areaOf(scroll.get_bar().get_thumb()).top(), 320);

    clock.run(1s);
    EXPECT_EQ(scroll.get_bar().opacity(), 0);
}

TEST_F(ScrollTest, AListThatShrinksComesBackIntoView)
{
    scroll.scrollTo(RANGE);
    // The loop ends only because free() takes a child out of the list at once. Three rows, 150
    // high, then fit the view, so it must return to the top.
    while (rows.get_children().size() > 3)
        rows.get_children().back()->free();
    hand.tap({100, 25});
    EXPECT_EQ(log.take(), "0");
}

TEST_F(ScrollTest, FreeingItEndsTheGlide)
{
    fling();
    scroll.free();
    EXPECT_EQ(clock.onTick.listenerCount(), 0U);
}

} // namespace
} // namespace tavio
