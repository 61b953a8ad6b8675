/*
 * Takes the app from the server list into the grid and out again while servers answer late,
 * wrongly or not at all. Tests hold back or spoil a named request, watch the toast, the alert and
 * the screen, and count the sessions left open on the server. Waiting comes in two kinds:
 * waitUntil() leaves the app's clock standing, while run() moves it on, so timeouts and vanishing
 * messages can be checked to the second.
 */
#include "support/ViewingFixture.h"

namespace tavio {
namespace {

using testing::SizeIs;

struct Connecting : ViewingFixture {
    static DemoServerOptions centralFor(const QStringList& addresses)
    {
        return {.title = "Central", .broadcastServers = addresses};
    }

    /// The clock stands still until the alert is there, so it cannot come and go unseen.
    void expectAlert(const QString& name, const QString& alert)
    {
        SCOPED_TRACE(alert.toStdString());
        hand.tap(findText(name));
        EXPECT_TRUE(waitUntil([&] { return shows(alert); }));
        // One second in, the alert stands and the toast is gone; after three more the alert has
        // gone too.
        run(1s);
        EXPECT_TRUE(shows(alert));
        EXPECT_FALSE(shows("Connecting to " + name));
        run(3s);
        EXPECT_FALSE(shows(alert));
        EXPECT_EQ(screenName(), Screen::LOGIN);
    }

    /// Taps the server, and sends the exit notification once its login has gone out.
    void exitWhileLoggingIn()
    {
        listServers({&server});
        start();
        // Has to precede the tap, or the login could be answered before it is held.
        server.holdBack("login.dyn");
        tapText("Head Office");
        EXPECT_TRUE(waitUntil([&] { return !server.requests("login.dyn").empty(); }));
        app->onFinished.add(this, [this] { hasFinished = true; });
        device.device.onExit.dispatch();
        run(1s);
        // The login is still unanswered, so the app must not have finished yet.
        EXPECT_FALSE(hasFinished);
    }

    bool hasFinished = false;
};

TEST_F(Connecting, ShowsItsToastUntilTheServerAnswers)
{
    listServers({&server});
    start();
    server.holdBack("login.dyn");
    tapText("Head Office");
    run(5s);
    EXPECT_TRUE(shows("Connecting to Head Office"));
    EXPECT_EQ(screenName(), Screen::LOGIN);

    server.release();
    ASSERT_TRUE(waitUntil([&] { return screenName() == Screen::VIEW; }));
    run(1s);
    EXPECT_FALSE(shows("Connecting to Head Office"));
    EXPECT_TRUE(comesToShow(FIRST_PAGE));
}

TEST_F(Connecting, ASecondTapLeavesTheServerOneLogin)
{
    listServers({&server});
    start();
    server.holdBack("login.dyn");
    tapText("Head Office");
    tapText("Head Office");
    server.release();
    ASSERT_TRUE(runUntil([&] { return screenName() == Screen::VIEW; }));
    EXPECT_TRUE(comesToShow(FIRST_PAGE));
    // A second login would have opened a session of its own.
    EXPECT_TRUE(hurryUntil([&] { return server.openSessions() == 1; }));
}

TEST_F(Connecting, IsGivenUpWithItsToastOnReturningToTheList)
{
    listServers({&server});
    start();
    server.holdBack("login.dyn");
    tapText("Head Office");
    hand.tap(Hand::areaOf(find("settings_btn")).bottomRight() - QPoint(4, 4)); // Clear of the toast.
    run();
    ASSERT_EQ(screenName(), Screen::SETTING);
    EXPECT_TRUE(shows("Connecting to Head Office"));

    back();
    server.release();
    // Waits for the late login answer and the logout that follows it, so the session count below
    // is final.
    ASSERT_TRUE(waitUntil([&] { return app->manager.requests.isIdle(); }));
    run(1s);
    EXPECT_FALSE(shows("Connecting to Head Office"));
    EXPECT_EQ(screenName(), Screen::LOGIN);
    EXPECT_EQ(server.openSessions(), 0) << "The login that was given up has been ended";

    connectTo("Head Office");
    EXPECT_TRUE(comesToShow(FIRST_PAGE));
}

TEST_F(Connecting, ACentralServersLateTreeJoinsTheGrid)
{
    DemoServer early({.title = "North", .cameras = demoCameras(4)});
    DemoServer late({.title = "South", .cameras = demoCameras(4, 4)});
    // The late server is listed first, yet the early one's cameras fill the grid.
    const DemoServer central(centralFor({late.address(), early.address()}));
    late.holdBack("getdevtree");
    startOn(central);
    EXPECT_TRUE(shows("Central"));
    EXPECT_TRUE(comesToShow({"Lobby", "Main Gate", "Parking Lot", "Warehouse", "", ""}));

    late.release();
    // The late cameras go behind those already shown, which keep their cells although Harbour
    // would sort first.
    EXPECT_TRUE(comesToShow({"Lobby", "Main Gate", "Parking Lot", "Warehouse", "Harbour", "Office"}));
    hand.swipe(cell(1), -1);
    // Eight cameras over pages of six leave two for the second page.
    EXPECT_TRUE(comesToShow({"Station", "Tennis Court", "", "", "", ""}));

    back();
    EXPECT_TRUE(hurryUntil([&] { return early.openSessions() + late.openSessions() == 0; }));
}

TEST_F(Connecting, EachFailureGivesItsAlertAndLeavesTheListUsable)
{
    const DemoServer empty(centralFor({}));
    listServers({&server, &empty});
    start();
    ServerInfo& office = *app->manager.servers.infos.at(0);
    ServerInfo& central = *app->manager.servers.infos.at(1);

    // The login works here, but the list of servers behind it is empty.
    expectAlert("Central", "No broadcast servers on Central");
    office.password = central.password = "wrong";
    expectAlert("Central", "Not authorized for Central");
    expectAlert("Head Office", "Not authorized for Head Office");
    // Restores the password first, so that the closed port is the one thing wrong.
    office.password = server.options().password;
    office.port = 1; // Nothing listens there.
    expectAlert("Head Office", "Error connecting to Head Office");
    office.port = server.port();
    server.holdBack("login.dyn");
    tapText("Head Office");
    // Stops one second short of the limit, where the toast must still stand.
    run(HttpSocket::IDLE_LIMIT - 1s);
    EXPECT_TRUE(shows("Connecting to Head Office"));
    EXPECT_TRUE(runUntil([&] { return shows("Error connecting to Head Office"); }));
    run(1s);
    EXPECT_FALSE(shows("Connecting to Head Office"));
    server.release();
    // With the second above this makes the four after which an alert is gone, and the late answer
    // has time to pass.
    run(3s);

    connectTo("Head Office");
    EXPECT_TRUE(comesToShow(FIRST_PAGE));
}

TEST_F(Connecting, ACameraListThatFailsGivesTheLoginsAlertAndLogsOut)
{
    listServers({&server});
    start();
    // The login itself succeeds, so a session is open that the failure must end.
    server.misbehave(demo::faultOn("getdevtree", demo::Fault::SERVER_ERROR));
    expectAlert("Head Office", "Error connecting to Head Office");
    EXPECT_TRUE(hurryUntil([&] { return server.openSessions() == 0; }));

    server.misbehave({});
    // Now the list does not fail but stays away, and the app has to give up by itself.
    server.holdBack("getdevtree");
    tapText("Head Office");
    EXPECT_TRUE(runUntil([&] { return shows("Error connecting to Head Office"); }));
    EXPECT_EQ(screenName(), Screen::LOGIN);
    server.release();
    EXPECT_TRUE(hurryUntil([&] { return server.openSessions() == 0; }));

    connectTo("Head Office");
    EXPECT_TRUE(comesToShow(FIRST_PAGE));
}

TEST_F(Connecting, ACentralServerWithoutACameraListFailsAsIfNoneLoggedIn)
{
    DemoServer north({.title = "North", .cameras = demoCameras(4)});
    DemoServer south({.title = "South", .cameras = demoCameras(4, 4)});
    const DemoServer central(centralFor({north.address(), south.address()}));
    listServers({&central});
    start();
    // One server fails with an error and the other with an unreadable list; both count as
    // failures.
    north.misbehave(demo::faultOn("getdevtree", demo::Fault::SERVER_ERROR));
    south.misbehave(demo::faultOn("getdevtree", demo::Fault::GARBAGE));
    expectAlert("Central", "Error connecting to Central");
    EXPECT_TRUE(hurryUntil([&] { return north.openSessions() + south.openSessions() == 0; }));

    south.misbehave({});
    connectTo("Central");
    // One working server is enough, and its cameras start at the first cell.
    EXPECT_TRUE(comesToShow({"Harbour", "Office", "Station", "Tennis Court", "", ""}));
    EXPECT_TRUE(hurryUntil([&] { return north.openSessions() == 0; })) << "The server that failed has left";
}

TEST_F(Connecting, ErasingAServerWhileItLogsInEndsTheLoginAndKeepsNothingOfIt)
{
    listServers({&server});
    start();
    // A weak pointer watches the record without keeping it alive.
    const std::weak_ptr record = app->manager.servers.infos.at(0);
    server.holdBack("login.dyn");
    tapText("Head Office");
    hand.longPress(findText("Head Office"));
    tap("serverErase_btn");
    server.release();
    // No session is open before the login is answered either, so the count means something only
    // once the requests are idle.
    EXPECT_TRUE(hurryUntil([&] { return app->manager.requests.isIdle() && server.openSessions() == 0; }));
    run(1s);
    EXPECT_EQ(screenName(), Screen::LOGIN);
    EXPECT_FALSE(shows("Connecting to Head Office"));
    EXPECT_TRUE(record.expired()) << "Nothing keeps its password or its cameras";
}

TEST_F(Connecting, OnTheWayOutOnlyLogoutsGoOutAndAtOnce)
{
    DemoServer silent({.title = "North"});
    silent.holdBack("login.dyn");
    const DemoServer central(centralFor({server.address(), silent.address()}));
    startOn(central);
    // The exit must find one server logged in and the other with its login under way.
    ASSERT_TRUE(waitUntil([&] { return !silent.requests("login.dyn").empty(); }));
    server.holdBack("logout.dyn");
    // Leaves only what is sent from the exit on to be counted.
    server.clearRequests();

    app->onFinished.add(this, [this] { hasFinished = true; });
    device.device.onExit.dispatch();
    EXPECT_TRUE(waitUntil([&] { return !server.requests("logout.dyn").empty(); }, 5s))
        << "A login that has no answer holds back no logout";
    // Both servers keep silent, so the app has to finish without their answers.
    ASSERT_TRUE(runUntil([&] { return hasFinished; }));
    server.release();
    silent.release();

    EXPECT_THAT(server.requests("logout.dyn"), SizeIs(1));
    std::map<QString, int> pictures;
    // A camera with no request since then has no entry and passes; a second request for the same
    // camera would mean that its stream ran on.
    for (const demo::Request& request : server.requests("-video-frame.dyn"))
        ++pictures[request.variable("device")];
    for (const auto& [camera, count] : pictures)
        EXPECT_EQ(count, 1) << camera.toStdString() << ": only the picture that was on its way already";
}

/// A login's late acceptance would leave a session open, so the process stays for it, but a bounded moment.
TEST_F(Connecting, TheExitStaysForALoginOnItsWayAndLogsOutOfIt)
{
    exitWhileLoggingIn();
    server.release();
    ASSERT_TRUE(runUntil([&] { return hasFinished; }));
    // The app may finish before the server has dealt with the logout, hence the wait.
    EXPECT_TRUE(waitUntil([&] { return server.openSessions() == 0; })) << "Its session is ended";
}

TEST_F(Connecting, TheExitStaysFiveSecondsAtTheMostForALoginOnItsWay)
{
    exitWhileLoggingIn();
    // One second has passed in exitWhileLoggingIn() already, which makes five.
    run(4s);
    EXPECT_TRUE(hasFinished);
    server.release();
}

} // namespace
} // namespace tavio
