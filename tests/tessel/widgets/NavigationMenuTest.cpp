/*
 * Checks the bar of seek buttons around a play button: how the buttons fit the width and what each
 * one reports. Seek buttons send a signed number of seconds, and the play button alternates
 * between two signals.
 */
#include "tessel/widgets/NavigationMenu.h"

#include "support/ControlFixture.h"

namespace tavio {
namespace {

class NavigationMenuTest : public ControlFixture {
protected:
    NavigationMenu& bar = show<NavigationMenu>();
};

TEST_F(NavigationMenuTest, ButtonsShrinkWithTheBarAndKeepTheirLabelsWhole)
{
    // Nine buttons share the bar with 8 pixels off each share: 450 / 9 - 8 = 42. They stop growing
    // at 48, so 540 gives 48 and not 52.
    for (const auto& [barWidth, buttonWidth] :
         {std::pair{360, 32}, {540, 48}, {504, 48}, {450, 42}, {324, 28}}) {
        bar.set_width(barWidth);
        stage.layoutNow();
        for (const Widget* child : bar.get_children()) {
            const auto& button = dynamic_cast<const DButton&>(*child);
            EXPECT_EQ(button.get_width(), buttonWidth) << "in " << barWidth;
            EXPECT_EQ(button.get_label().get_shownText(), button.get_text()) << "in " << barWidth;
        }
    }
}

TEST_F(NavigationMenuTest, ReportsEachButtonFromLeftToRight)
{
    log.follow(bar.onNavigate, "");
    log.follow(bar.onPlay, "play");
    log.follow(bar.onPause, "pause");
    for (const Widget* button : bar.get_children())
        hand.tap(*button);
    EXPECT_EQ(log.take(), "-3600, -600, -60, -10, play, 10, 60, 600, 3600");

    auto& play = find<DButton>("play_btn");
    // The tap in the loop has already turned the button to pause, without set_isPlaying().
    EXPECT_EQ(play.get_ico().get_src(), "ic_action_pause_over_video.png");
    hand.tap(play);
    // Setting the state from outside overrules the button's own, so the next tap is a pause again.
    bar.set_isPlaying(true);
    hand.tap(play);
    EXPECT_EQ(log.take(), "pause, pause");
    EXPECT_EQ(play.get_ico().get_src(), "ic_action_play_over_video.png");
}

} // namespace
} // namespace tavio
