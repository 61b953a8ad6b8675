/*
 * Drives a stepper by its plus and minus buttons and watches the three labels that show the
 * previous, current and next value. Signals report the index in the list, not the value, and come
 * from the user's steps but not from set_selected or set_data. Holding a button repeats the step
 * on clock ticks, so the tests also check that the tick listener goes away with the press.
 */
#include "tessel/controls/NumericStepper.h"

#include "support/ControlFixture.h"

namespace tavio {
namespace {

class NumericStepperTest : public ControlFixture {
protected:
    NumericStepperTest()
    {
        // Index 0 holds 0.5 and index n holds n up to 30, so from there on an index reads like its
        // value.
        QVariantList values{0.5};
        for (int i = 1; i <= 30; ++i)
            values += i;
        stepper.set_data(values);
    }

    QString labels() const
    {
        return find<Text>("label_topfade").get_text() + '|' + find<Text>("label").get_text() + '|'
               + find<Text>("label_bottomfade").get_text();
    }

    NumericStepper& stepper = show<NumericStepper>({props::size(80, 200)});
    const QPoint minus = Hand::centreOf(find("down_btn"));
    const QPoint plus = Hand::centreOf(find("up_btn"));
};

TEST_F(NumericStepperTest, ReportsOnlyTheUsersStepsThatMove)
{
    log.follow(stepper.onChange, "change");
    log.follow(stepper.onChangeDir, "step");
    // The first value is already selected, so this tap moves nothing and logs nothing.
    hand.tap(minus);
    EXPECT_EQ(labels(), "|0.5|01");
    hand.tap(plus);
    EXPECT_EQ(labels(), "0.5|01|02");
    EXPECT_EQ(log.take(), "change 1, step 1 1");

    // An index past the end is cut to the last, here 30. The shorter list below does the same: 30
    // becomes 1, which is PM.
    stepper.set_selected(99);
    hand.tap(plus);
    EXPECT_EQ(labels(), "29|30|");
    stepper.set_data({"AM", "PM"});
    EXPECT_EQ(labels(), "AM|PM|");
    hand.tap(minus);
    EXPECT_EQ(log.take(), "change 0, step 0 -1");
}

TEST_F(NumericStepperTest, AHeldButtonRepeatsAfterAPauseAndSoDoesTheNextPress)
{
    int tick = 0;
    stepper.onChange.add(this, [&] { log.note(QString::number(tick)); });
    for (const QPoint button : {plus, minus}) {
        tick = 0;
        hand.touch(0, button);
        // The press itself steps at tick 0, the first repeat follows at 31 and later ones 9 ticks
        // apart. Five steps up and then five down bring the index back to 0 without meeting an end
        // of the list.
        while (++tick <= 60)
            clock.tick();
        hand.lift(0);
        clock.run(1s);
        EXPECT_EQ(log.take(), "0, 31, 40, 49, 58");
    }
}

TEST_F(NumericStepperTest, APressEndsWhenItSlidesOffOrTheStepperGoes)
{
    // Freeing has to stay last, because each round begins by using the stepper again.
    const std::function<void()> endings[] = {
        [&] {
            hand.touch(0, {500, 500});
        },
        [&] { hand.touch(0, minus); },
        [&] { stepper.set_visible(false); },
        [&] { stepper.free(); },
    };
    log.follow(stepper.onChange, "change");
    for (const auto& end : endings) {
        stepper.set_visible(true);
        stepper.set_selected(0);
        hand.touch(0, plus);
        clock.run(600ms);
        end();
        clock.run(1s);
        EXPECT_EQ(log.take(), "change 1, change 2");
        EXPECT_EQ(clock.onTick.listenerCount(), 0U);
        hand.lift(0);
    }
}

} // namespace
} // namespace tavio
