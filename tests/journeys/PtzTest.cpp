/*
 * Checks that the pad offers what a camera can do, and that a camera set moving is stopped however
 * the press ends. A thumb holds a button while finger 0 or the mouse does something else, and the
 * outcome is read at the server, from the commands it received and the state of its camera head.
 * Most tests go through hold(), which needs the pad on screen and leaves the thumb down.
 */
#include "support/ViewingFixture.h"

#include <QCoreApplication>
#include <QPointingDevice>
#include <QTouchEvent>

#include <map>

namespace tavio {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Taps are made with finger 0.
constexpr int THUMB = 1;

struct PtzPad : ViewingFixture {
    /// The first camera, which can do everything, alone on the view screen.
    void SetUp() override
    {
        startOn(server);
        EXPECT_THAT(groupsShown(), IsEmpty()) << "A grid of several cells has no pad";
        chooseLayout("1 x 1");
        awaitCapabilities();
    }

    // What a camera can do is learnt through the command queue, so the pad settles only once that
    // queue is idle. Reading groupsShown() sooner could give the state before the answer.
    void awaitCapabilities()
    {
        ASSERT_TRUE(waitUntil([&] { return app->manager.commands.isIdle(); }));
    }

    QStringList groupsShown() const
    {
        QStringList groups;
        for (const QString group : {"pan", "tilt", "zoom"}) {
            if (find(group + "Controls").isVisible())
                groups += group;
        }
        return groups;
    }

    // Lists the commands that carry a parameter, in the order the server received them, as in "pan
    // -1". Other requests are left out.
    QStringList commands() const
    {
        QStringList sent;
        for (const demo::Request& request : server.requests(";param="))
            sent += request.variable("command") + ' ' + request.variable("param");
        return sent;
    }

    // Asks the server's own camera head, not the app, so a stop that is shown but never sent does
    // not pass.
    bool comesToMove(bool isMoving) const
    {
        return waitUntil([&] { return server.ptzHead("Harbour").isMoving() == isMoving; });
    }

    void hold(const QString& button)
    {
        // Clearing first makes commands() begin with this press.
        server.clearRequests();
        hand.touch(THUMB, Hand::centreOf(find(button)));
        ASSERT_TRUE(comesToMove(true));
    }

    /// Holds a button down, and expects the camera to stop at `end`, before the thumb is lifted.
    void expectStop(const char* how, const std::function<void()>& end)
    {
        SCOPED_TRACE(how);
        hold("ptzLeft_btn");
        end();
        EXPECT_TRUE(comesToMove(false));
        hand.lift(THUMB);
        EXPECT_TRUE(waitUntil([&] { return app->manager.commands.isIdle(); }));
        // The list is exact, so lifting the thumb after the stop must not send a second one.
        EXPECT_THAT(commands(), ElementsAre("pan -1", "stop -1"));
    }

    /// Once logged out, the server would refuse the stop.
    void expectStopBeforeLogout(const std::function<void()>& leave)
    {
        hold("ptzLeft_btn");
        // With the stop held back, the login has to stay open for the whole second watched below.
        // It may end only after release().
        server.holdBack("command=stop");
        leave();
        ASSERT_TRUE(waitUntil([&] { return commands().contains("stop -1"); }));
        EXPECT_FALSE(waitUntil([&] { return server.openSessions() == 0; }, 1s));

        server.release();
        EXPECT_TRUE(comesToMove(false));
        EXPECT_TRUE(waitUntil([&] { return server.openSessions() == 0; }));
        hand.lift(THUMB);
    }
};

TEST_F(PtzPad, OffersWhatEachCameraCanDoOnBothScreens)
{
    // The queue has to settle after each swipe, or the groups of the previous camera might be
    // read.
    const auto groupsAfterSwipe = [&](int direction) {
        hand.swipe(*cellsShown().front(), direction);
        awaitCapabilities();
        return groupsShown();
    };
    EXPECT_THAT(groupsShown(), ElementsAre("pan", "tilt", "zoom"));
    EXPECT_THAT(groupsAfterSwipe(-1), ElementsAre("zoom"));
    EXPECT_THAT(groupsAfterSwipe(-1), ElementsAre("pan", "tilt"));
    EXPECT_THAT(groupsAfterSwipe(-1), IsEmpty());

    // The full screen opens on the fourth camera, which can do none of this. The swipe then leads
    // to the fifth, which can do everything.
    tapCell(0);
    ASSERT_EQ(screenName(), Screen::FULLSCREEN);
    EXPECT_THAT(groupsShown(), IsEmpty());
    EXPECT_THAT(groupsAfterSwipe(-1), ElementsAre("pan", "tilt", "zoom"));
}

TEST_F(PtzPad, EachButtonCommandsOnPressAndStopsOnRelease)
{
    const std::map<QString, QString> commandOf{{"ptzLeft_btn", "pan -1"}, {"ptzRight_btn", "pan 1"},
                                               {"ptzUp_btn", "tilt 1"},   {"ptzDown_btn", "tilt -1"},
                                               {"ptzIn_btn", "zoom -1"},  {"ptzOut_btn", "zoom 1"}};
    for (const QString screen : {Screen::VIEW, Screen::FULLSCREEN}) {
        for (const auto& [button, command] : commandOf) {
            SCOPED_TRACE((screen + ' ' + button).toStdString());
            hold(button);
            // Holding on for a second shows that a press sends its command once and does not
            // repeat it.
            run(1s);
            EXPECT_THAT(commands(), ElementsAre(command));
            hand.lift(THUMB);
            ASSERT_TRUE(comesToMove(false));
            EXPECT_THAT(commands(), ElementsAre(command, "stop -1"));
            ASSERT_EQ(top().get_name(), screen) << "The press has reached the cell below";
        }
        // A tap on the picture, clear of the pad, opens the full screen for the second pass.
        hand.tap({160, 120});
        run();
    }
}

// The order of the steps matters: each expectStop() leaves the app where its action led, and the
// lines between bring the pad back for the next hold.
TEST_F(PtzPad, TheCameraStopsHoweverThePressEnds)
{
    const QPoint elsewhere(160, 120);
    hand.press(Hand::centreOf(find("ptzLeft_btn")));
    ASSERT_TRUE(comesToMove(true));
    hand.release(elsewhere);
    EXPECT_TRUE(comesToMove(false)) << "released elsewhere";

    expectStop("slid off", [&] { hand.touch(THUMB, elsewhere); });
    expectStop("touch cancelled", [&] {
        QTouchEvent cancel(QEvent::TouchCancel, QPointingDevice::primaryPointingDevice());
        QCoreApplication::sendEvent(stage.viewport(), &cancel);
    });
    expectStop("pad hidden", [&] { tap("archiveView_btn"); });
    tap("liveView_btn");
    expectStop("covered by a pop-up", [&] { tap("view_btn"); });
    back();
    expectStop("page turned", [&] { hand.swipe(cell(0), -1); });
    hand.swipe(cell(0), 1);
    expectStop("view screen left", [&] { hand.tap(elsewhere); });
    run();
    ASSERT_EQ(screenName(), Screen::FULLSCREEN);
    expectStop("full screen left", [&] { back(); });
}

TEST_F(PtzPad, TheCameraStopsBeforeTheLogoutOnReturningToTheList)
{
    expectStopBeforeLogout([&] { hand.key(Qt::Key_Escape); });
}

TEST_F(PtzPad, TheCameraStopsBeforeTheLogoutWhenTheAppIsClosed)
{
    expectStopBeforeLogout([&] { stage.close(); });
}

TEST_F(PtzPad, AStopThatGetsNoAnswerDoesNotKeepTheLoginOpen)
{
    hold("ptzLeft_btn");
    // The stop is never released here, unlike in expectStopBeforeLogout(), so the logout has to go
    // ahead without its answer.
    server.holdBack("command=stop");
    back();
    hand.lift(THUMB);
    EXPECT_TRUE(hurryUntil([&] { return server.openSessions() == 0; }));
}

} // namespace
} // namespace tavio
