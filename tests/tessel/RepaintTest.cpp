/*
 * Collects what the window paints while the manual clock advances frame by frame, to check that an
 * idle app paints nothing and a ticking clock no more than its badge. paintsDuring ticks once per
 * frame, then has paintNow let the change through and take the painted region.
 */
#include "support/PaintWatch.h"
#include "support/ShellFixture.h"

namespace tavio {
namespace {

class RepaintTest : public ShellFixture {
protected:
    /// A change takes several turns of the event loop to reach the screen.
    QRegion paintNow()
    {
        for (int turn = 0; turn < 8; ++turn)
            processEvents();
        return watch.take();
    }

    /// What was painted in each of the frames that painted anything.
    std::vector<QRegion> paintsDuring(Clock::Duration duration)
    {
        // Takes away what was painted earlier, which would otherwise count for the first frame.
        paintNow();
        std::vector<QRegion> paints;
        for (auto frames = duration / ManualClock::FRAME; frames > 0; --frames) {
            device.clock.tick();
            if (const QRegion painted = paintNow(); !painted.isEmpty())
                paints.push_back(painted);
        }
        return paints;
    }

    PaintWatch watch{*stage.viewport()};
};

TEST_F(RepaintTest, WithNothingMovingNothingIsPainted)
{
    EXPECT_EQ(paintsDuring(2s).size(), 0U);

    mediator().onShowScreen.dispatch(Screen::SETTING);
    // Shows that the watch does notice painting, without which the zeros around it would prove
    // little.
    EXPECT_GE(paintsDuring(250ms).size(), 12U);
    EXPECT_EQ(paintsDuring(2s).size(), 0U);

    tap("liveFPS");
    mediator().onHandledToastMessage.dispatch("UI_TXT_SET", {}, std::make_shared<ToastHandler>());
    run();
    EXPECT_EQ(paintsDuring(2s).size(), 0U);
}

TEST_F(RepaintTest, TheClockPaintsOnlyItsBadgeAndOnlyOnceASecond)
{
    mediator().view.onPlaybackModeChange.dispatch(CameraStreamMode::LIVE);
    for (const auto& [name, badge] :
         {std::pair{Screen::VIEW, "dateTimeDisplay"}, {Screen::FULLSCREEN, "dateTime"}}) {
        showScreen(name);
        const QRegion allowed = Hand::areaOf(find(badge)).adjusted(-8, -8, 8, 8);
        const std::vector<QRegion> paints = paintsDuring(3s);
        // One paint a second makes 3 in 3 s, and each must stay within 8 pixels of the badge.
        EXPECT_EQ(paints.size(), 3U) << name;
        for (const QRegion& painted : paints)
            EXPECT_TRUE((painted - allowed).isEmpty()) << name;
    }
}

} // namespace
} // namespace tavio
