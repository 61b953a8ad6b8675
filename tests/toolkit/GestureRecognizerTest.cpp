/*
 * Feeds touches, mouse moves and clock steps to a recognizer on a window-filling pad, and checks
 * the gestures that arrive at the stage's root. The log holds the order of the gesture types, and
 * a map holds the latest gesture of each type for its values. Time comes from the fixture's clock,
 * which makes the limits exact to the millisecond.
 */
#include "toolkit/GestureRecognizer.h"

#include "support/StageFixture.h"

namespace tavio {
namespace {

using enum Gesture::Type;

/// The window's diagonal is 1000 pixels, so the least movement is 8.
class GestureRecognizerTest : public StageFixture {
protected:
    GestureRecognizerTest()
    {
        stage.get_root().onGesture.add(this, [this](const Gesture& gesture) {
            // The names are indexed by the enum's value and must keep its order.
            log.note(QStringList{"pan", "pinch", "swipe", "end"}[static_cast<int>(gesture.type)]);
            last[gesture.type] = gesture;
        });
    }

    Widget& pad = show<Widget>({props::fullSize(), props::fill(0x111111)});
    GestureRecognizer recognizer{pad, 300ms};
    std::map<Gesture::Type, Gesture> last;
};

TEST_F(GestureRecognizerTest, APanCountsFromThePointReportedLast)
{
    hand.touch(0, {100, 100});
    hand.touch(0, {107, 100});
    EXPECT_EQ(log.take(), "");

    hand.touch(0, {109, 100});
    EXPECT_EQ(last[PAN].displacement, QPointF(9, 0));
    EXPECT_EQ(last[PAN].source, &pad);
    // Seven pixels from the point reported last, so nothing is reported; the next move is measured
    // from (109, 100) again and gives (1, 12).
    hand.touch(0, {109, 107});
    hand.touch(0, {110, 112});
    EXPECT_EQ(last[PAN].displacement, QPointF(1, 12));
    EXPECT_EQ(log.take(), "pan, pan");
    hand.lift(0);
}

TEST_F(GestureRecognizerTest, ATapIsNoGesture)
{
    // The way is about 7.07 pixels long, under the least movement, so not even an end is reported.
    hand.drag({100, 100}, {105, 105}, 60ms);
    EXPECT_EQ(log.take(), "");
}

TEST_F(GestureRecognizerTest, ASwipeIsAPanThatLiftsInTime)
{
    // The limit includes 300 ms and runs from the last movement: the first lift comes 350 ms after
    // the press and still swipes.
    for (const auto& [rest, expected] : {std::pair{300ms, "pan, swipe, end"}, {301ms, "pan, end"}}) {
        hand.press({400, 100});
        clock.run(50ms);
        hand.moveTo({300, 100});
        clock.run(rest);
        hand.release({300, 100});
        EXPECT_EQ(log.take(), expected);
    }
    EXPECT_EQ(last[SWIPE].velocity, QPointF(-500, 0));
}

TEST_F(GestureRecognizerTest, OnlyTheEndOfTheWayGivesTheVelocity)
{
    QPoint position(100, 100);
    hand.touch(0, position);
    // The six single pixels stay unreported until the first step of 80. The whole way, 326 pixels
    // in 500 ms, would give 652, so the slow start must not count.
    for (const int step : {1, 1, 1, 1, 1, 1, 80, 80, 80, 80}) {
        clock.run(50ms);
        hand.touch(0, position += {step, 0});
    }
    hand.lift(0);
    EXPECT_EQ(last[SWIPE].velocity, QPointF(400, 0));
}

TEST_F(GestureRecognizerTest, APinchGivesRatioAndMidpointAndNeverASwipe)
{
    hand.touch(0, {300, 200});
    hand.touch(1, {400, 200});
    hand.touch(1, {450, 200});
    EXPECT_DOUBLE_EQ(last[PINCH].ratio, 1.5);
    // Ratios count from the last report too: the distance goes from 100 to 150, then to 75, which
    // is half of 150.
    hand.touch(0, {375, 200});
    EXPECT_DOUBLE_EQ(last[PINCH].ratio, 0.5);
    EXPECT_EQ(last[PINCH].midpoint, QPointF(412.5, 200));
    hand.lift(1);
    EXPECT_EQ(log.take(), "pinch, pinch, end");

    clock.tick();
    // The finger that stays down can still pan, but its fast lift makes no swipe.
    hand.touch(0, {100, 200});
    hand.lift(0);
    EXPECT_EQ(log.take(), "pan, end");
}

TEST_F(GestureRecognizerTest, ACancelledPanEndsWithoutASwipe)
{
    hand.touch(0, {400, 100});
    clock.tick();
    hand.touch(0, {100, 100});
    pad.set_visible(false);
    hand.lift(0);
    EXPECT_EQ(log.take(), "pan, end");
}

TEST(PagingDirection, NeedsAFastSidewaysSwipe)
{
    // The speed must exceed 300, and leftwards gives 1; the vertical part plays no role.
    const std::pair<QPointF, int> cases[] = {
        {{-301, 0}, 1}, {{301, 900}, -1}, {{300, 0}, 0}, {{-300, 0}, 0}, {{0, 900}, 0}};
    for (const auto& [velocity, direction] : cases)
        EXPECT_EQ(pagingDirection({.type = SWIPE, .velocity = velocity}), direction) << velocity.x();
}

} // namespace
} // namespace tavio
