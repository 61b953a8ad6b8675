/*
 * Runs the app on the real clock for a long time and fails if memory, descriptors, threads,
 * listeners or widgets grow. It first streams on one page, then makes repeated rounds through the
 * screens from login to logout. Each phase warms up, takes a Census as its baseline, works, and
 * must then come back to that baseline. Single readings are noisy, so the lowest figures over a
 * stretch of time are compared.
 */
#include "demo_server/Pictures.h"
#include "platform/SystemClock.h"
#include "support/AppFixture.h"
#include "tessel/widgets/CameraGrid.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThreadPool>

#include <malloc.h>

#include <algorithm>
#include <iostream>

// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizers' own name; null without them.
extern "C" [[gnu::weak]] std::size_t __sanitizer_get_current_allocated_bytes();

namespace tavio {
namespace {

/// What a leak would make grow. The server lives in this process too, so its share is included.
struct Census {
    qint64 bytes = 0;
    qint64 descriptors = 0;
    qint64 threads = 0;
    qint64 listeners = 0;
    qint64 widgets = 0;

    // The figures that must not grow at all. Bytes are left out because they alone are given an
    // allowance.
    static constexpr std::array COUNTS{&Census::descriptors, &Census::threads, &Census::listeners,
                                       &Census::widgets};

    // The allowance applies to the bytes alone: with 12 descriptors before, 13 fail however large
    // it is. Lower figures always pass.
    bool isWithin(const Census& before, qint64 spareBytes) const
    {
        return bytes <= before.bytes + spareBytes
               && std::ranges::all_of(COUNTS, [&](auto count) { return this->*count <= before.*count; });
    }

    // Takes the minimum of each figure separately, so the result can combine readings from
    // different moments.
    void lowerTo(const Census& other)
    {
        bytes = std::min(bytes, other.bytes);
        for (const auto count : COUNTS)
            this->*count = std::min(this->*count, other.*count);
    }

    friend std::ostream& operator<<(std::ostream& out, const Census& census)
    {
        return out << census.bytes << " bytes, " << census.descriptors << " descriptors, " << census.threads
                   << " threads, " << census.listeners << " listeners, " << census.widgets << " widgets";
    }
};

qint64 liveBytes()
{
    // The address is null unless a sanitizer is linked in. With one, its own allocator serves the
    // memory and has to be asked instead of the C library's.
    if (__sanitizer_get_current_allocated_bytes)
        return static_cast<qint64>(__sanitizer_get_current_allocated_bytes());
    const struct mallinfo2 heap = mallinfo2();
    // Blocks that malloc maps separately are not part of the heap's own figure, so both are added.
    return static_cast<qint64>(heap.uordblks + heap.hblkhd);
}

qint64 entriesIn(const QString& folder)
{
    // Sockets and pipes appear among the descriptors as links without an ordinary target. QDir
    // lists those only with the System flag.
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size();
}

// Needs at least one signal, as a sum over an empty pack does not compile.
qint64 listenersOf(const auto&... signals)
{
    return static_cast<qint64>((signals.listenerCount() + ...));
}

// Counts only the signals named here. A new signal has to be added by hand, or listeners piling up
// on it go unnoticed.
qint64 listenersIn(const Application& app)
{
    const Manager& manager = app.manager;
    const Mediator& mediator = app.mediator;
    const ViewContext& view = mediator.view;
    const SettingContext& setting = mediator.setting;
    return listenersOf(manager.platform.clock.onTick, app.stage.clock.onTick, app.stage.onResize,
                       app.stage.onBackKey, app.stage.onRadioSelected)
           + listenersOf(manager.requests.onIdle, manager.commands.onIdle, manager.connections.onConnection,
                         manager.connections.onError, manager.localization.onLocale, manager.streams.onFrame,
                         manager.streams.onLiveQuality, manager.streams.onArchiveQuality)
           + listenersOf(mediator.onScreenEnter, mediator.onScreenExit, mediator.onOrientation,
                         mediator.login.onEnableLogin, mediator.login.onDisableLogin,
                         mediator.archive.onTimeSelected, mediator.time.onDateUpdated,
                         mediator.time.onSetEditMode)
           + listenersOf(setting.onFPSLimitSelect, setting.onQualitySelect, setting.onTime24Set,
                         setting.onDateFormatSet, setting.onLocaleChange)
           + listenersOf(view.onSession, view.onKillSession, view.onLayout, view.onUpdateTime,
                         view.onSetArchiveTime, view.onSetArchiveExactTime, view.onPlaybackModeChange,
                         view.onArchivePlay, view.onArchiveStop, view.onCellClick, view.onCameraSelected,
                         view.onDropdownSelect);
}

QByteArray plainJpeg(const QColor& color)
{
    QImage picture(160, 90, QImage::Format_RGB32);
    picture.fill(color);
    return demo::encodeJpeg(picture);
}

/// The app on the real clock. The stage's own clock keeps step with that, and a tap may hurry it.
struct Soak : AppFixture {
    /// Room for caches that fill slowly, and for tables that have doubled.
    static constexpr qint64 SPARE_BYTES = 256 << 10;
    // The first rounds fill caches and create things once, which would look like growth if the
    // baseline were taken before them.
    static constexpr int WARM_UP_ROUNDS = 2;

    Soak()
    {
        services.clock = &realClock;
        // Passes each real tick on to the simulated clock that the rest of the fixture uses.
        realClock.onTick.add(this, [this] { device.clock.tick(); });
    }

    // The app uses the clock and talks to the server, both members of this class. They are
    // destroyed before the base class is, so the app has to end first.
    ~Soak() override { app.reset(); }

    void soak(std::chrono::seconds streaming, int rounds)
    {
        ASSERT_NO_FATAL_FAILURE(startOn(server));
        // Raises the limit from its default of 3, so that far more pictures pass through in the
        // same time.
        app->mediator.setting.onLiveFPSLimitSet.dispatch(30);
        ASSERT_NO_FATAL_FAILURE(stream(streaming));
        // goRounds() begins at the server list, with no session open.
        ASSERT_NO_FATAL_FAILURE(logOut());
        goRounds(rounds);
    }

    void stream(std::chrono::seconds duration)
    {
        int pictures = 0;
        const Lifetime counting;
        cell(0).get_display().onRender.add(counting, [&pictures] { ++pictures; });
        ASSERT_TRUE(waitUntil([&] { return pictures >= 10 && showsAllPictures(); }));
        // Gives toasts and other passing things time to go before the baseline is taken.
        run(4s);

        const Census warm = leastDuring(1s);
        std::cout << "Streaming, warm: " << warm << std::endl;
        for (auto elapsed = 0s; elapsed < duration;) {
            // Reports at least once a minute: 150 s would be split into 60, 60 and 30.
            const auto stretch = std::min(duration - elapsed, 60s);
            const Census least = leastDuring(stretch);
            elapsed += stretch;
            std::cout << "After " << elapsed.count() << " s and " << pictures << " pictures a cell: " << least
                      << std::endl;
        }
        // A stream that has stopped would not grow either, so at least one more picture must
        // arrive before the figures count.
        const int picturesBefore = pictures;
        EXPECT_TRUE(waitUntil([&] { return pictures > picturesBefore; })) << "The stream has stopped";
        expectReturnTo(warm);
    }

    void goRounds(int rounds)
    {
        for (int round = 0; round < WARM_UP_ROUNDS; ++round)
            ASSERT_NO_FATAL_FAILURE(goRound());
        const Census warm = leastDuring(300ms);
        std::cout << "At the server list, warm: " << warm << std::endl;
        for (int round = 1; round <= rounds; ++round) {
            ASSERT_NO_FATAL_FAILURE(goRound());
            // Prints every 25 rounds and after the last, so 300 rounds give 12 lines and 4 rounds
            // give one.
            if (round % 25 == 0 || round == rounds)
                std::cout << "After " << round << " rounds: " << leastDuring(300ms) << std::endl;
        }
        expectReturnTo(warm);
    }

    // Starts and ends at the server list with the session closed, so it can be repeated and
    // compared with the baseline.
    void goRound()
    {
        ASSERT_NO_FATAL_FAILURE(connectTo(server.options().title));
        // One page on and one back, so the later steps find the first page again. The changed
        // camera proves that the page really turned.
        for (const int direction : {-1, 1}) {
            const auto before = cell(0).get_camera();
            hand.swipe(cell(1), direction);
            run();
            ASSERT_TRUE(cell(0).get_camera() != before);
            ASSERT_TRUE(waitUntil([this] { return showsAllPictures(); }));
        }
        for (const char* opener : {"camera_btn", "view_btn", "dateTimeDisplay"})
            ASSERT_NO_FATAL_FAILURE(openAndClose(opener));
        // After this button, a tap on a cell brings up a pop-up. The same tap further down,
        // without it, opens the full screen.
        tap("snapshot_btn");
        hand.tap(cell(0));
        ASSERT_TRUE(waitUntil([this] { return popupCount() == 1; }));
        back();

        hand.tap(cell(0));
        run();
        ASSERT_EQ(screenName(), Screen::FULLSCREEN);
        ASSERT_TRUE(
            waitUntil([this] { return find<CameraCell>("fullscreenCell").get_display().hasPicture(); }));
        back();
        ASSERT_NO_FATAL_FAILURE(logOut());

        tap("settings_btn");
        ASSERT_NO_FATAL_FAILURE(openAndClose("liveFPS"));
        back();
    }

    void openAndClose(const QString& opener)
    {
        tap(opener);
        ASSERT_EQ(popupCount(), 1) << opener.toStdString();
        back();
    }

    void logOut()
    {
        back();
        ASSERT_EQ(screenName(), Screen::LOGIN);
        run(4s); // Until the last toast has gone.
        // The logout has to reach the server too, or a session still closing would be counted in
        // the next census.
        ASSERT_TRUE(
            waitUntil([this] { return server.openSessions() == 0 && app->manager.requests.isIdle(); }));
    }

    bool showsAllPictures() const
    {
        return std::ranges::all_of(app->mediator.view.grid->get_cells(), [](const CameraCell* cell) {
            // A cell without a camera never gets a picture and must not hold up the wait.
            return !cell->get_hasCamera() || cell->get_display().hasPicture();
        });
    }

    Census census() const
    {
        // Qt scales images on a pool whose threads linger, as many as happened to be needed. This ends them.
        QThreadPool::globalInstance()->waitForDone();
        // The values must follow the order of the fields in Census. The folders under /proc list
        // this process's own descriptors and threads.
        return {liveBytes(), entriesIn("/proc/self/fd"), entriesIn("/proc/self/task"), listenersIn(*app),
                stage.scene()->items().size()};
    }

    /// The lowest of each figure, which leaves out what is only passing through.
    Census leastDuring(std::chrono::milliseconds duration) const
    {
        Census least = census();
        for (const QDeadlineTimer end(duration); !end.hasExpired();) {
            // Samples about every 50 ms. Pausing through waitUntil() instead of sleeping lets the
            // app go on working between samples. The first census is taken before the loop, so
            // even a duration of zero gives a result.
            const QDeadlineTimer pause(50ms);
            EXPECT_TRUE(waitUntil([&] { return pause.hasExpired(); }));
            least.lowerTo(census());
        }
        return least;
    }

    void expectReturnTo(const Census& warm) const
    {
        Census least = census();
        // Passes as soon as each figure has been low enough once, though not necessarily all at
        // the same moment. Something released late is thus no failure, while a lasting leak keeps
        // its figure up until the wait runs out.
        EXPECT_TRUE(waitUntil([&] {
            least.lowerTo(census());
            return least.isWithin(warm, SPARE_BYTES);
        })) << "From "
            << warm << "\nto   " << least;
    }

    SystemClock realClock;
    // Requests are not recorded, as that list would grow inside this very process and look like a
    // leak. The ready-made pictures spare the server from drawing and encoding each one.
    DemoServer server{
        {.readyMadePictures = {plainJpeg(Qt::darkBlue), plainJpeg(Qt::darkGreen)}, .recordsRequests = false}};
};

TEST_F(Soak, NothingGrowsInAFewRounds)
{
    // Six rounds in all, as the two for warming up come on top of these four.
    soak(1s, 4);
}

/// Takes a quarter of an hour: run it with --gtest_also_run_disabled_tests.
TEST_F(Soak, DISABLED_NothingGrowsInTenMinutesAndThreeHundredRounds)
{
    soak(10min, 300);
}

} // namespace
} // namespace tavio
