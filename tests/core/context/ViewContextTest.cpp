/*
 * Checks which times reach the badges and what the view context records about layout, mode,
 * archive time and exact time. Tests dispatch the view's signals and put frames straight into the
 * stream manager's signal, so no stream has to run. The times shown gather in one list, which
 * starts afresh after it has been read. The playback mode decides what gets through, so tests of
 * frames enter ARCHIVE first.
 */
#include "core/context/ViewContext.h"

#include "core/context/Mediator.h"
#include "support/ManagerFixture.h"

#include <cmath>

namespace tavio {
namespace {

using testing::ElementsAre;
using enum CameraStreamMode;

class ViewContextTest : public ManagerFixture {
protected:
    ViewContextTest()
    {
        view.onUpdateTime.add(this, [this](Date date) { shown.push_back(toMilliseconds(date)); });
    }

    void deliver(std::optional<double> time, std::optional<double> exactTime = std::nullopt)
    {
        manager->streams.onFrame.dispatch({.time = time, .exactTime = exactTime});
    }

    /// Offers the badges a time from each source: 1 from the wall clock, 2 from a seek, 3 from a frame.
    std::vector<std::int64_t> shownOfAllSources()
    {
        view.onSetLiveTime.dispatch(Date(1ms));
        view.onSetArchiveTime.dispatch(Date(2ms));
        deliver(3);
        // Emptying the list here means that a result also includes what mode changes have shown
        // since the previous call.
        return std::exchange(shown, {});
    }

    std::optional<double> exactTime() const
    {
        return view.isValidExactTime ? std::optional(view.archiveExactTime) : std::nullopt;
    }

    Mediator mediator{*manager};
    ViewContext& view = mediator.view;
    std::vector<std::int64_t> shown;
};

TEST_F(ViewContextTest, TheModeChoosesWhatTheBadgesFollow)
{
    const std::int64_t start = toMilliseconds(device.clock.date());
    EXPECT_THAT(shownOfAllSources(), ElementsAre());

    view.onPlaybackModeChange.dispatch(ARCHIVE);
    view.onPlaybackModeChange.dispatch(ARCHIVE);
    // The two mode changes each show 2, the seek recorded before a mode was chosen. Then the wall
    // clock's 1 is ignored, and the seek's 2 and the frame's 3 are shown.
    EXPECT_THAT(shownOfAllSources(), ElementsAre(2, 2, 2, 3));

    view.onPlaybackModeChange.dispatch(LIVE);
    view.onPlaybackModeChange.dispatch(LIVE);
    // Entering LIVE shows the clock's present time and not the 1 dispatched earlier. The seek to 2
    // is recorded without being shown, while the frame's 3 is neither shown nor recorded.
    EXPECT_THAT(shownOfAllSources(), ElementsAre(start, start, 1));
    EXPECT_EQ(view.archiveTime, Date(2ms));

    view.onPlaybackModeChange.dispatch(ARCHIVE);
    EXPECT_THAT(shownOfAllSources(), ElementsAre(2, 2, 3));
}

TEST_F(ViewContextTest, OtherListenersStillFindThePreviousState)
{
    const auto former = view.currentLayout;
    const auto layout = std::make_shared<ViewLayout>(2, 2);
    int heardCount = 0;
    // Each of these listeners adds 1 only while the context still holds its former state, so a
    // total of 4 proves that all four signals reach them before the context updates itself.
    view.onLayout.add(this, [&] { heardCount += view.currentLayout == former; });
    view.onPlaybackModeChange.add(this, [&] { heardCount += !view.currentMode.has_value(); });
    view.onSetArchiveTime.add(this, [&] { heardCount += view.archiveTime == view.liveTime; });
    view.onArchivePlay.add(this, [&] { heardCount += !view.isArchivePlaying; });

    view.onLayout.dispatch(layout);
    view.onPlaybackModeChange.dispatch(LIVE);
    view.onSetArchiveTime.dispatch(Date(1s));
    view.onArchivePlay.dispatch();
    EXPECT_EQ(heardCount, 4);
    EXPECT_EQ(view.currentLayout, layout);
    EXPECT_EQ(view.currentMode, LIVE);
    EXPECT_TRUE(view.isArchivePlaying);
    view.onArchiveStop.dispatch();
    EXPECT_FALSE(view.isArchivePlaying);
}

TEST_F(ViewContextTest, FramesMoveTheArchiveTimeButOnlyAJumpMovesTheCells)
{
    std::vector<Date> seeks;
    view.onSetArchiveTime.add(this, [&](Date date) { seeks.push_back(date); });
    view.onPlaybackModeChange.dispatch(ARCHIVE);

    // An exact time of 0 is valid. The next two frames have no usable time and are dropped whole,
    // so their exact time of 5 is not taken either.
    deliver(7'200'000, 0);
    deliver(std::nullopt, 5);
    deliver(std::nan(""), 5);
    EXPECT_EQ(view.archiveTime, Date(2h));
    EXPECT_EQ(exactTime(), 0);

    // Jumps are in seconds from the archive time: 2 h - 3600 s = 1 h, then 10 s more. Only they
    // appear among the seeks, and they end the exact time.
    view.onArchiveJump.dispatch(-3600);
    view.onArchiveJump.dispatch(10);
    EXPECT_THAT(seeks, ElementsAre(Date(1h), Date(1h + 10s)));
    EXPECT_EQ(exactTime(), std::nullopt);
}

TEST_F(ViewContextTest, AnExactTimeHoldsUntilOneIsMissingOrNegative)
{
    view.onPlaybackModeChange.dispatch(ARCHIVE);
    const std::function<void()> endings[] = {
        [&] { view.onSetArchiveExactTime.dispatch(-1); },
        [&] { deliver(9); },
        [&] { deliver(9, -1); },
        [&] { deliver(9, std::nan("")); },
    };
    for (const auto& end : endings) {
        // Sets a valid value again in every round, so each ending is tested by itself.
        view.onSetArchiveExactTime.dispatch(8.5);
        EXPECT_EQ(exactTime(), 8.5);
        end();
        EXPECT_EQ(exactTime(), std::nullopt);
    }
}

} // namespace
} // namespace tavio
