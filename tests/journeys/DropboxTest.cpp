#include "demo_server/DropboxStandIn.h"
#include "platform/WebDropboxService.h"
#include "support/Files.h"
#include "support/SnapshotFixture.h"

namespace tavio {
namespace {

using demo::Fault;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Key;
using testing::Not;
using testing::SizeIs;

class DropboxSnapshots : public SnapshotFixture {
protected:
    // The services get the address of a member of this class, so the app must never outlive this
    // object.
    DropboxSnapshots() { services.dropbox = &dropbox; }
    // Members of this class are destroyed before those of the base. An app left for the base to
    // destroy would still point to a dropbox service that is gone, so it ends here, while dropbox
    // and standIn exist.
    ~DropboxSnapshots() override { app.reset(); }

    /// Taps what sends the user to the browser, and gives the page that opens there.
    QString leaveBy(const QString& text)
    {
        // Pages from earlier trips are dropped, so that the first page in the list is the one this
        // tap opens.
        device.browser.pages.clear();
        tapText(text);
        EXPECT_TRUE(waitUntil([&] { return !device.browser.pages.isEmpty(); }));
        // After a failed wait the list is empty and value(0) gives an empty string instead of
        // reading past the end.
        return device.browser.pages.value(0);
    }

    void invoke(const QString& url) { device.device.onInvoke.dispatch({url}); }

    /// Waits for an upload's toast, and then for the camera to show.
    void expectArrival(const QString& name)
    {
        // A failed ASSERT leaves only this helper; the test that called it runs on.
        ASSERT_TRUE(waitUntil([&] { return shows(name + " shared to Dropbox"); }));
        ASSERT_TRUE(standIn.files().contains("/Snapshots/" + name));
        EXPECT_TRUE(isTheFrame(standIn.files().at("/Snapshots/" + name)));
        ASSERT_TRUE(
            runUntil([&] { return screenName() == Screen::VIEW && cell(0).get_display().hasPicture(); }));
        // A toast left standing could satisfy a later shows() that waits for a new one.
        letToastsGo();
    }

    /// Starts the app with an account that an earlier run has authorised by sending one snapshot.
    void startAuthorized()
    {
        startOn(server);
        const QString name = takeSnapshot();
        invoke(standIn.approve(leaveBy("Dropbox")));
        expectArrival(name);
        // The second start builds the app anew, so the account the tests meet has been read back
        // from what the first run stored.
        start();
        connectTo("Head Office");
        // Counts of requests in the tests begin at zero from here, without the token and the
        // upload of the first run.
        standIn.clearRequests();
    }

    // Must stay above dropbox: members are initialised in the order of their declaration, and
    // dropbox asks standIn for its URL.
    DropboxStandIn standIn;
    WebDropboxService dropbox{{{DropboxStandIn::APP_KEY, DropboxStandIn::APP_SECRET}, standIn.url()}};
};

TEST_F(DropboxSnapshots, TheQueuedPictureArrivesWhenTheBrowserReturnsWithAnApproval)
{
    startOn(server);
    const QString name = takeSnapshot();
    // A declined page starts no connection and leaves the snapshot queued, so the approval below
    // can send it without another one being taken.
    invoke(standIn.decline(leaveBy("Dropbox")));
    EXPECT_FALSE(shows("Connecting to Head Office"));

    invoke(standIn.approve(leaveBy("Dropbox")));
    EXPECT_TRUE(shows("Connecting to Head Office"));
    expectArrival(name);
    EXPECT_TRUE(runUntil([&] { return server.openSessions() == 1; }))
        << "The reload has ended the login before";
    // Two trips to the browser, but one token: the declined one never asked for any.
    EXPECT_THAT(standIn.requests(DropboxStandIn::ACCESS_TOKEN), SizeIs(1));
    EXPECT_THAT(standIn.requests(DropboxStandIn::UPLOAD), SizeIs(1));
    tapText("Close");
    EXPECT_EQ(popupCount(), 0);
}

TEST_F(DropboxSnapshots, AReturnFromColdReopensItsServerInPlaceOfTheStartupServer)
{
    const DemoServer startup({.title = "Startup", .cameras = demoCameras(1)});
    listServers({&startup, &server});
    start();
    // Index 0 is Startup, the first in listServers. The flag is set after the start, so it takes
    // effect from the next one.
    app->manager.servers.at(0)->isStartup = true;
    connectTo("Head Office");
    const QString name = takeSnapshot();
    const QString page = leaveBy("Dropbox");

    // The app restarts while the page is still open, so it can know the waiting snapshot and its
    // server only from what it has stored.
    start();
    invoke(standIn.approve(page));
    expectArrival(name);
    EXPECT_EQ(app->manager.connections.session->info->name, "Head Office");
    EXPECT_THAT(startup.requests(), IsEmpty());

    // The return is used up.
    start();
    // With nothing pending, this start follows the flag again and opens Startup.
    EXPECT_THAT(app->manager.shares.dropbox.account->pending, IsEmpty());
    ASSERT_TRUE(runUntil([&] { return screenName() == Screen::VIEW; }));
    EXPECT_EQ(app->manager.connections.session->info->name, "Startup");
}

TEST_F(DropboxSnapshots, AKnownAccountIsUsedOnlyOnOkayEvenAfterTheDialogHasClosed)
{
    startAuthorized();
    const QString name = takeSnapshot();
    tapText("Dropbox");
    EXPECT_THAT(textsIn(top()), ElementsAre("Use Account?", "Demo User\ndemo.user@example.com", "Cancel",
                                            "Okay", "Change account"));
    tapText("Cancel");
    tapText("Dropbox");
    // Going back closes the account question just as Cancel does. The single request counted at
    // the end shows that neither of them sent anything.
    back();

    // The upload is held so that the share dialog can be closed while it is still under way.
    standIn.holdBack(DropboxStandIn::UPLOAD);
    tapText("Dropbox");
    tapText("Okay");
    tapText("Close");
    ASSERT_EQ(popupCount(), 0);
    standIn.release();
    expectArrival(name);
    EXPECT_THAT(standIn.requests(), SizeIs(1));
}

TEST_F(DropboxSnapshots, ChangeAccountAuthorizesAnewAndAnAccountWithoutDetailsShowsEmptyLines)
{
    startAuthorized();
    const auto formerKey = app->manager.shares.dropbox.account->accessKey;
    const QString name = takeSnapshot();
    tapText("Dropbox");
    invoke(standIn.approve(leaveBy("Change account")));
    expectArrival(name);
    EXPECT_NE(app->manager.shares.dropbox.account->accessKey, formerKey);

    // Only the request for the account's details fails. The token still arrives, so the account is
    // authorised but has neither name nor mail address.
    standIn.misbehave(faultOn(DropboxStandIn::ACCOUNT_INFO, Fault::SERVER_ERROR));
    tapText("Dropbox");
    invoke(standIn.approve(leaveBy("Change account")));
    ASSERT_TRUE(waitUntil([&] { return app->manager.shares.dropbox.account->isAuthorized(); }));
    tapText("Dropbox");
    // The question joins name and address with a line feed; with both empty, that line feed is all
    // that is left.
    EXPECT_THAT(textsIn(top()).mid(0, 2), ElementsAre("Use Account?", "\n"));
}

TEST_F(DropboxSnapshots, AFailedUploadSaysSo)
{
    startAuthorized();
    // The fault hits the upload alone, so the account stays usable and the failure can come from
    // nothing else.
    standIn.misbehave(faultOn(DropboxStandIn::UPLOAD, Fault::SERVER_ERROR));
    const QString name = takeSnapshot();
    tapText("Dropbox");
    tapText("Okay");
    EXPECT_TRUE(waitUntil([&] { return shows(name + " share failed to Dropbox"); }));
    EXPECT_THAT(standIn.files(), Not(Contains(Key("/Snapshots/" + name))));
}

TEST_F(DropboxSnapshots, BothDefaultTargetsGetALaterSnapshotWithoutAQuestion)
{
    startAuthorized();
    takeSnapshot();
    tapText("Dropbox");
    // Cancelling the account question still leaves Dropbox among the chosen targets, as the upload
    // of the later snapshot shows.
    tapText("Cancel");
    tapText("Gallery");
    tapText("Gallery");
    letToastsGo();
    tapText("Do not ask again");
    tapText("Close");

    const QString name = takeSnapshot();
    EXPECT_EQ(popupCount(), 0);
    EXPECT_TRUE(waitUntil([&] { return standIn.files().contains("/Snapshots/" + name); }));
    // The filter leaves out the files of the first snapshot. Without its last four characters the
    // name would also match a second copy under a longer name, so one hit means that tapping
    // Gallery twice made it a target once.
    EXPECT_THAT(filesBelow(profile.filePath("gallery")).filter(name.chopped(4)), ElementsAre(name));
}

} // namespace
} // namespace tavio
