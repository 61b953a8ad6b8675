/*
 * Changes settings through their rows and pickers, then checks that they take effect in the video
 * requests, the PTZ pad and the date and time badges. Most checks run twice through
 * nowAndAfterARestart(), once in the running app and once after a new start, so a setting that
 * works but is not saved is caught. Request timing is measured on the simulated clock, from the
 * time stamps that the requests carry.
 */
#include "support/AppFixture.h"
#include "tessel/widgets/SettingItem.h"

namespace tavio {
namespace {

using testing::ElementsAre;

constexpr auto LIVE_FRAME = "/live-video-frame.dyn";
constexpr auto ARCHIVE_FRAME = "/archive-video-frame.dyn";

class Settings : public AppFixture {
protected:
    /// Shows every row at once.
    static constexpr QSize TALL{400, 800};

    void SetUp() override
    {
        listServers({&server});
        start(TALL);
        tapText("Settings");
    }

    // The order is relied on by the tests: the first five are the video and PTZ rows, with PTZ at
    // index 2, and the last two are the formats.
    QStringList values() const
    {
        QStringList values;
        for (const char* row : {"liveFPS", "liveQuality", "livePtzEnabled", "archiveFPS", "archiveQuality",
                                "dateFormat", "timeFormat"})
            values += find<SettingItem>(row).get_value();
        return values;
    }

    /// Taps these in a row's picker, and then Set.
    void pick(const QString& row, const QStringList& texts)
    {
        tap(row);
        for (const QString& text : texts)
            tapText(text);
        tapText("Set");
    }

    /// Leaves the settings, and checks the server's one camera in this run of the app and in the next.
    void nowAndAfterARestart(const std::function<void()>& check)
    {
        const QStringList chosen = values();
        tap("back_btn");
        showCamera();
        check();

        SCOPED_TRACE("after a restart");
        start(TALL);
        tapText("Settings");
        EXPECT_EQ(values(), chosen);
        back();
        showCamera();
        check();
    }

    // Starts from the server list. The 1 x 1 layout leaves a single cell, so the requests seen
    // belong to one camera.
    void showCamera()
    {
        resize(LANDSCAPE);
        connectTo(server.options().title);
        tap("view_btn");
        tapText("1 x 1");
    }

    void playArchive()
    {
        tapText("Archive");
        tapText("-1h");
        // After the jump the archive may already be playing, in which case the button is left
        // alone.
        if (!app->mediator.view.isArchivePlaying)
            tap("play_btn");
    }

    /// Expects the next requests to this path to come at this interval and ask for this size. The clock
    /// stands still whenever the server owes a picture, so the machine's speed plays no part.
    void expectRequests(const QString& path, std::chrono::milliseconds interval, const QString& resolution)
    {
        Lifetime listening;
        std::vector<Date> asked;
        app->manager.streams.onFrame.add(listening, [&] {
            // The newest video request is the one behind this frame event. Requests of the other
            // mode and stills are passed over, as the interval does not apply to them.
            const demo::Request request = server.requests("-video-frame.dyn").back();
            if (request.path() != path || request.variable("still") == "yes")
                return;
            EXPECT_EQ(request.variable("res"), resolution);
            asked.push_back(dateFromMilliseconds(request.variable("ts").toDouble()));
        });
        ASSERT_TRUE(runUntil([&] { return !asked.empty(); }));
        while (asked.size() < 4) {
            const std::size_t count = asked.size();
            // Moves the clock to 2 ms past the moment the next request is due, and never
            // backwards. At an interval of 200 ms, a request stamped 1000 takes the clock to 1202.
            device.clock.advance(std::max(0ms, asked.back() + interval + 2ms - device.clock.date()));
            ASSERT_TRUE(waitUntil([&] { return asked.size() > count; }));
        }
        // Only the last of the three gaps is measured, which leaves the earlier ones out while the
        // pace settles. For 200 ms it must lie between 198 and 202.
        EXPECT_NEAR((asked[3] - asked[2]).count(), interval.count(), 2);
    }

    DemoServer server{{.cameras = demoCameras(1), .now = [] { return LocalTime{2024, 2, 6}.toDate(); }}};
};

TEST_F(Settings, LimitsAndQualitiesShapeTheRequestsOfTheirOwnMode)
{
    EXPECT_THAT(values(), ElementsAre("3", "Auto", "Enabled", "3", "Auto", "DD/MM/YYYY", "HH:MM:SS (24 h)"));
    // Three steps down from 3 lead to 0.5 and two steps up lead to 5, so the steps are not all of
    // one size.
    pick("liveFPS", {"-", "-", "-"});
    pick("liveQuality", {"QCIF"});
    pick("archiveFPS", {"+", "+"});
    pick("archiveQuality", {"CIF"});
    EXPECT_THAT(values().first(5), ElementsAre("0.5", "QCIF", "Enabled", "5", "CIF"));

    nowAndAfterARestart([&] {
        // The limits become intervals: 0.5 pictures a second is one every 2 s, and 5 a second is
        // one every 200 ms.
        expectRequests(LIVE_FRAME, 2s, "QCIF");
        playArchive();
        expectRequests(ARCHIVE_FRAME, 200ms, "CIF");
    });
}

TEST_F(Settings, ThePtzRowTakesThePadAwayAndSavesAtOnce)
{
    tapText("PTZ Control");
    // This row has no picker and no Set. Restarting straight after the tap, without leaving the
    // settings, shows that the tap itself saves.
    start(TALL);
    tapText("Settings");
    EXPECT_EQ(values()[2], "Disabled");
    back();
    showCamera();
    ASSERT_TRUE(
        waitUntil([&] { return app->manager.commands.isIdle(); })); // What the camera can do is known.
    EXPECT_FALSE(find("ptzLeft_btn").isVisible());
    EXPECT_FALSE(find("ptzIn_btn").isVisible());

    back();
    // showCamera() has turned the window to landscape, and the settings rows need the tall one
    // again.
    resize(TALL);
    tapText("Settings");
    tapText("PTZ Control");
    EXPECT_EQ(values()[2], "Enabled");
    nowAndAfterARestart([&] { EXPECT_TRUE(runUntil([&] { return find("ptzLeft_btn").isVisible(); })); });
}

TEST_F(Settings, TheFormatsReachBothBadges)
{
    pick("dateFormat", {"MM:DD:YYYY"});
    pick("timeFormat", {"HH:MM:SS AM/PM (12 h)"});
    EXPECT_THAT(values().last(2), ElementsAre("MM/DD/YYYY", "HH:MM:SS AM/PM (12 h)"));

    // Builds both texts from one reading of the clock and splits them at the bar, giving the date
    // and the time as a badge lists them.
    const auto now = [&] { return formatDate(device.clock.date(), "%m/%d/%Y|%I:%M:%S %p").split(u'|'); };
    nowAndAfterARestart([&] {
        EXPECT_EQ(textsIn(find("dateTimeDisplay")), now());
        hand.tap(Hand::areaOf(cell(0)).topLeft() + QPoint(120, 60));
        run();
        ASSERT_EQ(screenName(), Screen::FULLSCREEN);
        EXPECT_EQ(textsIn(find("dateTime")), now());
    });
}

TEST_F(Settings, APickerDismissedForOneRowHasNoShareInTheNextAnswer)
{
    tap("liveFPS");
    tapText("+");
    tapText("Cancel");
    tap("liveQuality");
    tapText("FullHD");
    back();
    // Set must apply to the archive rows alone. The "+" and "FullHD" chosen in the two dismissed
    // pickers must not reach any row.
    pick("archiveFPS", {"-"});
    pick("archiveQuality", {"CIF"});
    EXPECT_THAT(values().first(5), ElementsAre("3", "Auto", "Enabled", "2", "CIF"));

    // The same the other way round, with the archive pickers dismissed and the live ones
    // confirmed.
    tap("archiveFPS");
    back();
    tap("archiveQuality");
    tapText("Cancel");
    pick("liveFPS", {"+"});
    pick("liveQuality", {"4CIF"});
    EXPECT_THAT(values().first(5), ElementsAre("4", "4CIF", "Enabled", "2", "CIF"));

    // A picker opens on the value in force, so Set alone changes nothing.
    const QStringList chosen = values();
    for (const char* row :
         {"liveFPS", "liveQuality", "archiveFPS", "archiveQuality", "dateFormat", "timeFormat"})
        pick(row, {});
    EXPECT_EQ(values(), chosen);
}

} // namespace
} // namespace tavio
