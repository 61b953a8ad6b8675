/*
 * Plays the archive as a user would, from the choice of a cell through jumps, frame steps, gaps
 * and playback to zooming, in the grid and in full screen. The app talks to a demo server whose
 * pictures depend on camera and time, so comesToShowFrame() can demand the exact picture. Tests of
 * the traffic note the device clock first and then look at the picture requests sent after that
 * moment. Most journeys begin with openLobbyArchive(), which leaves the chosen camera alone on the
 * screen.
 */
#include "demo_server/Pictures.h"
#include "support/ViewingFixture.h"
#include "tessel/controls/DButton.h"

#include <algorithm>

namespace tavio {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::Ge;
using testing::IsEmpty;
using testing::SizeIs;

/// When the app starts, which is where its archive first stands.
Date launch()
{
    // A new ManualClock begins at the same moment as the device's, so expected times can be
    // reckoned from here without the fixture.
    return ManualClock().date();
}

/// A jump back by an hour lands on the last frame before it.
demo::Gap gap()
{
    // The start is the first frame missing, which keeps the frame at exactly one hour back. The
    // end is the first frame present again.
    return {launch() - 1h + demo::Archive::FRAME_INTERVAL, launch() - 30min};
}

struct ArchivePlayback : ViewingFixture {
    // A derived fixture that passes its own options replaces the gap along with the rest.
    explicit ArchivePlayback(DemoServerOptions options = {.archiveGap = gap()})
        : ViewingFixture(std::move(options))
    {
    }

    void SetUp() override { startOn(server); }

    // Cells are counted from zero. A failed ASSERT in a helper like this leaves the helper but not
    // the test that called it.
    void chooseCell(int index)
    {
        ASSERT_TRUE(shows("Select camera"));
        tapCell(index);
        run(4s); // The toast lies over the archive bar.
    }

    void openLobbyArchive()
    {
        tap("archiveView_btn");
        chooseCell(1);
        // The chosen camera is now the one cell shown, so the tests go on with cell 0 though cell
        // 1 was tapped.
        ASSERT_TRUE(comesToShowFrame("Lobby", launch()));
    }

    // Gives the date and then the time, from the badge of whichever screen is open.
    QStringList badge() const
    {
        return textsIn(find(screenName() == Screen::VIEW ? "dateTimeDisplay" : "dateTime"));
    }

    /// Waits for the very picture that the camera recorded at that time, and for the badge to tell the time.
    testing::AssertionResult comesToShowFrame(const QString& title, Date time)
    {
        // The title must belong to one of the server's cameras, since the result of the search is
        // used unchecked.
        const DemoCamera& camera = *std::ranges::find(server.cameras(), title, &DemoCamera::title);
        // The expected picture takes the same way as the real one, through the encoder and the
        // device's decoder, so the two can be compared pixel for pixel.
        const QImage recorded = device.decoder.decodeWhole(
            demo::encodeJpeg(demo::drawPicture(camera, demo::pictureSize("4CIF"), time)));
        const QStringList clock{formatDate(time, "%d/%m/%Y"), formatDate(time, "%H:%M:%S")};
        // Badge and picture have to agree at the same moment; a new time over an old picture does
        // not count.
        const bool isShown = hurryUntil([&] {
            return badge() == clock && cellsShown().front()->get_display().get_bitmapData() == recorded;
        });
        return testing::AssertionResult(isShown) << "the badge says " << badge().join(' ').toStdString();
    }

    // Must be called while paused, because the button toggles, and it leaves the playback running.
    // The times are compared as text, which follows their order as long as playback does not pass
    // midnight.
    void playUntil(Date time)
    {
        tap("play_btn");
        ASSERT_TRUE(hurryUntil([&] { return badge().last() >= formatDate(time, "%H:%M:%S"); }));
    }

    /// Waits for a few more requests for a camera's recording, and gives the times that they ask for.
    std::vector<Date> timesAskedOf(const QString& title, Date since)
    {
        std::vector<Date> times;
        EXPECT_TRUE(hurryUntil([&] {
            // Each poll reads the whole list again, so times kept from the last one would be
            // counted twice.
            times.clear();
            for (const demo::Request& request : pictureRequestsAfter(since)) {
                // Requests for live pictures carry no time and are left out.
                if (cameraOf(request).title == title && !request.variable("time").isEmpty())
                    times.push_back(dateFromMilliseconds(request.variable("time").toDouble()));
            }
            return times.size() >= 3;
        }));
        return times;
    }

    void stepBack(const QString& stepper) { hand.tap(*find(stepper).findByName("down_btn")); }
};

TEST_F(ArchivePlayback, BeginsWithTheChoiceOfACellThatHasACamera)
{
    tap("archiveView_btn");
    EXPECT_THAT(outlinedCells(), SizeIs(6));
    tap("archiveView_btn");
    run(4s);
    EXPECT_THAT(outlinedCells(), IsEmpty()) << "A second tap withdraws the choice";

    tap("archiveView_btn");
    tap("liveView_btn");
    run(4s);
    EXPECT_THAT(outlinedCells(), IsEmpty()) << "Live withdraws it too";
    EXPECT_TRUE(find<DToggle>("liveView_btn").get_selected());
    EXPECT_FALSE(find<DToggle>("archiveView_btn").get_selected());
    // With the choice withdrawn, a tap on a cell opens it in full screen again.
    tapCell(1);
    EXPECT_EQ(screenName(), Screen::FULLSCREEN);
    back();

    tap("archiveView_btn");
    hand.swipe(cell(1), -1);
    // The second page has cameras in cells 0 and 1 alone; a tap on the empty cell 2 must leave the
    // choice open.
    tapCell(2);
    EXPECT_THAT(outlinedCells(), ElementsAre(0, 1));
    chooseCell(1);
    EXPECT_TRUE(comesToShowFrame("Warehouse", launch()));
    EXPECT_TRUE(comesToShow({"Warehouse"}));
    EXPECT_THAT(outlinedCells(), IsEmpty());
    EXPECT_TRUE(find("archiveControl").isVisible());

    tap("liveView_btn");
    EXPECT_FALSE(find("archiveControl").isVisible());
    // Forgets the earlier requests, so the three counted next were sent after the return to live.
    server.clearRequests();
    EXPECT_TRUE(hurryUntil([&] { return server.requests("live-video-frame").size() >= 3; }));
    EXPECT_EQ(badge().last(), formatDate(device.clock.date(), "%H:%M:%S"));
}

TEST_F(ArchivePlayback, GoesToTheDatePickedOnEitherScreen)
{
    tap("dateTimeDisplay");
    stepBack("hourStepper");
    tapText("Date");
    stepBack("dateStepper");
    tapText("Set");
    // In the grid the date waits for a camera to be chosen. One hour and one day back make the 25
    // hours.
    chooseCell(2);
    EXPECT_TRUE(comesToShowFrame("Main Gate", launch() - 25h));

    tapCell(0);
    tap("dateTime");
    stepBack("minStepper");
    // Full screen already has its camera, so the date takes effect without a choice.
    tapText("Set");
    EXPECT_EQ(screenName(), Screen::FULLSCREEN);
    EXPECT_TRUE(comesToShowFrame("Main Gate", launch() - 25h - 1min));
    back();
    EXPECT_TRUE(comesToShowFrame("Main Gate", launch() - 25h - 1min));
}

TEST_F(ArchivePlayback, ADismissedDatePickerLeavesNoRequestBehind)
{
    // A request left behind would be answered too, and the second answer would withdraw the first's choice.
    for (const bool byBackKey : {false, true}) {
        tap("dateTimeDisplay");
        stepBack("hourStepper");
        if (byBackKey)
            back();
        else
            tapText("Cancel");
        EXPECT_THAT(outlinedCells(), IsEmpty());

        tap("dateTimeDisplay");
        tapText("Set");
        run(4s);
        EXPECT_THAT(outlinedCells(), SizeIs(6));
        // Withdraws the choice, so that the next round starts without one.
        tap("archiveView_btn");
        run(1s);
    }
    // Set was tapped on an unchanged picker, so an hour kept from the dismissed one would show up
    // here.
    EXPECT_EQ(app->mediator.view.archiveTime, launch());
}

TEST_F(ArchivePlayback, JumpsAddUpToOneRequest)
{
    openLobbyArchive();
    // Taken after the first frame has come, so that its request is not counted with the jumps.
    const Date before = device.clock.date();
    for (const char* jump : {"+1h", "+1h", "-10m", "+1m", "-10s"})
        tapText(jump);
    EXPECT_TRUE(comesToShowFrame("Lobby", launch() + 2h - 10min + 1min - 10s));
    // The five jumps add up to 1 h 50 min 50 s, and that sum is the one time asked for.
    EXPECT_THAT(pictureRequestsAfter(before), SizeIs(1));
}

TEST_F(ArchivePlayback, APictureFromBeforeAJumpDoesNotUndoIt)
{
    openLobbyArchive();
    const auto jumpOnASlowLine = [&](const QString& jump, Date target) {
        // Matches the request for this one target time and no other picture.
        const QString request = "&time=" + QString::number(toMilliseconds(target));
        tapText(jump);
        server.holdBack(request); // Lets the picture of the jump before through.
        ASSERT_TRUE(hurryUntil([&] { return !server.requests(request).empty(); }));
    };
    jumpOnASlowLine("+1h", launch() + 1h);
    // The picture for +1 h arrives once this jump has been tapped, and the one for +70 min after
    // the last jump. Neither may pull the time back from 71 minutes.
    jumpOnASlowLine("+10m", launch() + 70min);
    tapText("+1m");
    server.release();
    EXPECT_TRUE(comesToShowFrame("Lobby", launch() + 71min));
}

TEST_F(ArchivePlayback, PlaysOnAndAsksForNothingWhilePaused)
{
    openLobbyArchive();
    const Date started = device.clock.date();
    playUntil(launch() + 5s);
    EXPECT_TRUE(std::ranges::is_sorted(timesAskedOf("Lobby", started)));

    tap("play_btn");
    const Date paused = device.clock.date();
    // The clock has to move on, or the silence would prove nothing.
    EXPECT_TRUE(hurryUntil([&] { return device.clock.date() > paused + 5s; }));
    EXPECT_THAT(pictureRequestsAfter(paused), IsEmpty());
}

TEST_F(ArchivePlayback, StepsFromFrameToFrameOnEitherScreen)
{
    openLobbyArchive();
    tap("archiveRight_btn");
    EXPECT_TRUE(comesToShowFrame("Lobby", launch() + 100ms));
    tap("archiveRight_btn");
    EXPECT_TRUE(comesToShowFrame("Lobby", launch() + 200ms));

    tapCell(0);
    ASSERT_EQ(screenName(), Screen::FULLSCREEN);
    tap("archiveLeft_btn");
    EXPECT_TRUE(comesToShowFrame("Lobby", launch() + 100ms));
}

TEST_F(ArchivePlayback, AGapSaysNoArchivePausedOrPlaying)
{
    openLobbyArchive();
    tapText("-1h");
    // Ten minutes on from one hour back is 50 minutes before launch, inside the gap.
    tapText("+10m");
    EXPECT_TRUE(hurryUntil([&] { return shows("No Archive"); }));
    tapText("-10m");
    EXPECT_TRUE(comesToShowFrame("Lobby", launch() - 1h));
    EXPECT_FALSE(shows("No Archive"));

    // Playback starts on the last frame before the gap and so runs into it at once.
    tap("play_btn");
    EXPECT_TRUE(hurryUntil([&] { return shows("No Archive"); }));
    tapText("+1h");
    // The exact time depends on how far playback got, so only the camera is checked.
    EXPECT_TRUE(comesToShow({"Lobby"}));
}

TEST_F(ArchivePlayback, PlaysOnFromAStepAcrossAGap)
{
    openLobbyArchive();
    tapText("-1h");
    ASSERT_TRUE(comesToShowFrame("Lobby", launch() - 1h));
    // The next frame is at the far end of the gap, half an hour on.
    tap("archiveRight_btn");
    ASSERT_TRUE(comesToShowFrame("Lobby", gap().to));

    const Date started = device.clock.date();
    tap("play_btn");
    // A time before the gap's end would mean that playback still started from the frame before the
    // step.
    EXPECT_THAT(timesAskedOf("Lobby", started), Each(Ge(gap().to)));
}

TEST_F(ArchivePlayback, TheNextFullScreenCameraStartsWherePlaybackStands)
{
    openLobbyArchive();
    tapCell(0);
    ASSERT_EQ(screenName(), Screen::FULLSCREEN);
    playUntil(launch() + 6s);
    const Date swiped = device.clock.date();
    hand.swipe(*cellsShown().front(), -1);
    // A camera that started at the archive's first position would ask for times from launch on.
    EXPECT_THAT(timesAskedOf("Main Gate", swiped), Each(Ge(launch() + 6s)));
    EXPECT_TRUE(comesToShow({"Main Gate"}));
}

struct ArchiveOfAnOlderServer : ArchivePlayback {
    ArchiveOfAnOlderServer()
        : ArchivePlayback({.version = "2.4.0.11577"})
    {
    }
};

TEST_F(ArchiveOfAnOlderServer, HasNoFrameStep)
{
    openLobbyArchive();
    for (const QString screen : {Screen::VIEW, Screen::FULLSCREEN}) {
        ASSERT_EQ(screenName(), screen);
        EXPECT_TRUE(shows("+10s"));
        EXPECT_FALSE(find("archiveLeft_btn").isVisible());
        EXPECT_FALSE(find("archiveRight_btn").isVisible());
        // Opens the full screen that the second round expects.
        hand.tap(*cellsShown().front());
        run();
    }
}

/// Black and white lines of one pixel, which any reduction turns to grey.
struct ArchiveOfFineLines : ArchivePlayback {
    // lines() is static, so it can be called before the base class has been built.
    ArchiveOfFineLines()
        : ArchivePlayback({.readyMadePictures = {lines()}})
    {
    }

    static QByteArray lines()
    {
        QImage row(1920, 1, QImage::Format_RGB32);
        for (int x = 0; x < row.width(); ++x)
            row.setPixelColor(x, 0, x % 2 == 0 ? Qt::black : Qt::white);
        // The width stays as it is, so stretching the row downwards keeps the lines one pixel
        // wide.
        return demo::encodeJpeg(row.scaled(1920, 1080));
    }

    // The difference between the lightest and the darkest grey in a short stretch of one row, from
    // 0 to 255. In a picture 352 wide it reads columns 88 to 116. The cell must have a picture, as
    // there is no greatest value among no pixels.
    int contrast()
    {
        const QImage shown = pictureOf(cell(0));
        std::vector<int> greys;
        for (int x = shown.width() / 4; x < shown.width() / 3; ++x)
            greys.push_back(qGray(shown.pixel(x, shown.height() / 3)));
        return std::ranges::max(greys) - std::ranges::min(greys);
    }
};

TEST_F(ArchiveOfFineLines, APausedFrameIsDecodedAgainSharpWhenZoomed)
{
    tap("archiveView_btn");
    chooseCell(1);
    const auto isWaiting = [&] { return cell(0).findByName("spinner")->isVisible(); };
    ASSERT_TRUE(hurryUntil([&] { return !isWaiting() && cell(0).get_display().hasPicture(); }));
    run(1s);
    // Shown small, the lines have blurred into a nearly even grey.
    EXPECT_LT(contrast(), 64);

    const Date paused = device.clock.date();
    for (int steps = 0; steps < 10; ++steps)
        hand.wheel(Hand::centreOf(cell(0)), 1);
    EXPECT_TRUE(hurryUntil([&] { return contrast() > 192; }));
    // The sharp picture must come from the bytes already received, not from the server.
    EXPECT_THAT(pictureRequestsAfter(paused), IsEmpty());
}

} // namespace
} // namespace tavio
