/*
 * Drives the button family with a simulated hand and checks both what is drawn and what is
 * reported. The skins are plain colours, so a pixel read at INSIDE tells which skin is showing.
 * Listeners write into the fixture's log, and taking the log empties it, so each expectation
 * covers only what happened since the last one.
 */
#include "toolkit/Button.h"

#include "support/StageFixture.h"

namespace tavio {
namespace {

using namespace props;

class ButtonTest : public StageFixture {
protected:
    static constexpr QRgb NORMAL = 0x111111;
    static constexpr QRgb HOVERED = 0x222222;
    static constexpr QRgb PRESSED = 0x333333;
    static constexpr QPoint INSIDE{5, 5};
    static constexpr QPoint OUTSIDE{500, 500};

    // The skins must be in the theme before a test shows a button that names them.
    ButtonTest()
    {
        stage.theme.defineSkin("normal", PlainFill(NORMAL));
        stage.theme.defineSkin("hovered", PlainFill(HOVERED));
        stage.theme.defineSkin("pressed", PlainFill(PRESSED));
    }
};

TEST_F(ButtonTest, ItsLookFollowsThePointer)
{
    auto& button = show<Button>({size(100, 40), skin("normal"), hovered("hovered"), pressed("pressed")});
    const Bitmap& normalIcon = button.get_ico();
    const Bitmap& pressedIcon = button.get_icoPressed();
    hand.moveTo(INSIDE);
    EXPECT_EQ(colorAt(INSIDE), HOVERED);
    EXPECT_TRUE(normalIcon.get_visible() && !pressedIcon.get_visible());
    hand.press(INSIDE);
    EXPECT_EQ(colorAt(INSIDE), PRESSED);
    EXPECT_TRUE(!normalIcon.get_visible() && pressedIcon.get_visible());
    hand.release(INSIDE);
    EXPECT_EQ(colorAt(INSIDE), HOVERED);
    hand.moveTo(OUTSIDE);
    EXPECT_EQ(colorAt(INSIDE), NORMAL);

    // The mouse has left by now, so a hover colour here could come only from the finger.
    hand.tap(INSIDE);
    EXPECT_EQ(colorAt(INSIDE), NORMAL) << "a finger leaves no hover behind";
}

TEST_F(ButtonTest, APressThatSlidesOffOrIsFreedIsReleasedWithoutAClick)
{
    auto& button = show<Button>({size(100, 40)});
    log.follow(button.onPress, "press");
    log.follow(button.onRelease, "release");
    log.follow(button.onHout, "out");
    log.follow(button.onPointerClick, "click");
    hand.drag(INSIDE, OUTSIDE, 60ms);
    EXPECT_EQ(log.take(), "press, out, release");

    // The finger is still down when the button goes; its press must be closed with out and
    // release, and the later lift must add no click.
    hand.touch(0, INSIDE);
    button.free();
    hand.lift(0);
    EXPECT_EQ(log.take(), "press, out, release");
}

TEST_F(ButtonTest, StatesCycleAndKeepWhatTheyDoNotName)
{
    auto& button = show<StateButton>({size(100, 40), [](StateButton& made) {
                                          made.order = {"one", "two", "three"};
                                          made.states("one").text = "One";
                                          made.states("one").set_skinName("normal");
                                          made.states("two").text = "Two";
                                          made.states("three").set_skinName("pressed");
                                      }});
    // State two names no skin and keeps NORMAL from one; three names no text and keeps "Two"; the
    // third tap wraps round to one.
    for (const auto& [label, color] : {std::pair{"Two", NORMAL}, {"Two", PRESSED}, {"One", NORMAL}}) {
        hand.tap(button);
        EXPECT_EQ(button.get_text(), label);
        EXPECT_EQ(colorAt(INSIDE), color);
    }
}

TEST_F(ButtonTest, AToggleReportsOnlyRealChangesAndCanIgnoreClicks)
{
    auto& toggle = show<Toggle>({size(100, 40)});
    toggle.widgetChange.add(this, [&] { log.note(*toggle.get_state()); });
    hand.tap(toggle);
    // The tap has already brought the toggle down, so this changes nothing, and an unknown state
    // is not taken over: one report for three calls.
    toggle.down();
    toggle.set("sideways");
    EXPECT_EQ(log.take(), "down");

    // Without cycling, a tap leaves the state alone, but a call such as up() still changes and
    // reports it.
    toggle.set_cycleStates(false);
    hand.tap(toggle);
    EXPECT_EQ(log.take(), "");
    toggle.up();
    EXPECT_EQ(log.take(), "up");
}

TEST_F(ButtonTest, ARadioClearsOnlyItsOwnGroupAndNeverItself)
{
    const auto& first = show<Radio>({size(100, 40), radioGroup("a"), selected(true)});
    const auto& second = show<Radio>({size(100, 40), top(50), radioGroup("a")});
    const auto& stranger = show<Radio>({size(100, 40), top(100), radioGroup("b"), selected(true)});
    hand.tap(second);
    // The second tap meets a radio that is already selected and must not clear it.
    hand.tap(second);
    EXPECT_FALSE(first.get_selected());
    EXPECT_TRUE(second.get_selected());
    EXPECT_TRUE(stranger.get_selected());
}

} // namespace
} // namespace tavio
