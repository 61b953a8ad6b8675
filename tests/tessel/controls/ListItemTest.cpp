/*
 * Plays simulated touches on a list row against a hand-run clock and checks whether a press ends
 * as a click, a long click or nothing. Both signals write to one log, and taking the log also
 * empties it, so an empty string proves that nothing came since the last take.
 */
#include "tessel/controls/ListItem.h"

#include "support/ControlFixture.h"

namespace tavio {
namespace {

class ListItemTest : public ControlFixture {
protected:
    static constexpr QPoint OUTSIDE{500, 500};

    ListItemTest()
    {
        log.follow(row.onClick, "click");
        log.follow(row.onLongClick, "long");
    }

    ListItem& row = show<ListItem>();
    const QPoint inside = Hand::centreOf(row);
};

TEST_F(ListItemTest, HalfASecondTellsAClickFromALongClick)
{
    hand.touch(0, inside);
    clock.run(499ms);
    hand.lift(0);
    clock.run(1s);
    EXPECT_EQ(log.take(), "click");

    // The long click comes at 500 ms with the finger still down, and lifting it afterwards must
    // not add a click.
    hand.touch(0, inside);
    clock.run(500ms);
    EXPECT_EQ(log.take(), "long");
    hand.lift(0);
    EXPECT_EQ(log.take(), "");
}

TEST_F(ListItemTest, APressMayWanderOffIfItIsBackInTime)
{
    // What counts is where the finger is when the half second is up: back after 200 ms it can
    // still click, back after 600 ms it is too late for either signal.
    for (const auto& [away, expected] : {std::pair{200ms, "click"}, {600ms, ""}}) {
        hand.press(inside);
        hand.moveTo(OUTSIDE);
        clock.run(away);
        hand.moveTo(inside);
        hand.release(inside);
        clock.run(1s);
        EXPECT_EQ(log.take(), expected);
    }
}

TEST_F(ListItemTest, APressThatBeginsOrEndsElsewhereGivesNothing)
{
    hand.drag(inside, OUTSIDE, 60ms);
    hand.drag(OUTSIDE, inside, 60ms);
    clock.run(1s);
    EXPECT_EQ(log.take(), "");
}

TEST_F(ListItemTest, ARowFreedDuringAPressGivesNothing)
{
    hand.touch(0, inside);
    row.free();
    processEvents();
    clock.run(1s);
    hand.lift(0);
    EXPECT_EQ(log.take(), "");
}

} // namespace
} // namespace tavio
