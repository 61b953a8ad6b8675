/*
 * Presses, drags, pinches and wheels on a camera cell, checking that its click signals and its
 * zoom do not get in each other's way. A press of half a second is a long click only while the
 * picture is not zoomed.
 */
#include "tessel/widgets/CameraCell.h"

#include "support/ControlFixture.h"

namespace tavio {
namespace {

class CameraCellTest : public ControlFixture {
protected:
    static constexpr QPoint MIDDLE{200, 150};

    CameraCellTest()
    {
        log.follow(cell.onClick, "click");
        log.follow(cell.onLongClick, "long");
    }

    CameraCell& cell = show<CameraCell>({props::size(400, 300)});
};

TEST_F(CameraCellTest, ATapsTimerDoesNotCutTheNextPressShort)
{
    hand.tap(MIDDLE);
    // A timer left over from the tap would fire 100 ms into the second press, far short of its own
    // 500 ms.
    clock.run(400ms);
    hand.touch(0, MIDDLE);
    clock.run(499ms);
    EXPECT_EQ(log.take(), "click");

    clock.run(1ms);
    EXPECT_EQ(log.take(), "long");
    hand.lift(0);
    EXPECT_EQ(log.take(), "");
}

TEST_F(CameraCellTest, AZoomedCellHasNoLongClick)
{
    hand.wheel(MIDDLE, 1);
    EXPECT_DOUBLE_EQ(cell.get_scaling(), 1.2);
    hand.longPress(cell);
    EXPECT_EQ(log.take(), "click");

    hand.wheel(MIDDLE, -1);
    EXPECT_EQ(cell.get_scaling(), 1);
    hand.longPress(cell);
    EXPECT_EQ(log.take(), "long");
}

TEST_F(CameraCellTest, ADragAPinchOrLeavingTheCellIsNoClick)
{
    hand.drag(MIDDLE, MIDDLE + QPoint(120, 0), 900ms);
    // Five pixels are enough here because they cross the cell's right edge at x = 400.
    hand.drag({398, 150}, {403, 150}, 900ms);
    hand.pinch(MIDDLE, 100, 300);
    clock.run(1s);
    EXPECT_EQ(log.take(), "");
    EXPECT_NEAR(cell.get_scaling(), 3, 0.01);
}

} // namespace
} // namespace tavio
