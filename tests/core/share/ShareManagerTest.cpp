#include "core/share/ShareManager.h"

#include "core/Assets.h"
#include "core/context/Mediator.h"
#include "demo_server/DropboxStandIn.h"
#include "platform/WebDropboxService.h"
#include "support/ManagerFixture.h"

#include <QUrl>
#include <QUrlQuery>

namespace tavio {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ShareManagerTest : public ManagerFixture {
protected:
    ShareManagerTest() { start(); }

    void start(const Replacements& with = {})
    {
        // The mediator was built on the manager that restart replaces, so it goes first and a new
        // one is built on the new manager. The list of events is left alone and runs on across
        // restarts.
        mediator.reset();
        restart(with);
        mediator.emplace(*manager);
        mediator->onToastMessage.add(this, [this](const QString& key, const LocaleVars& values) {
            QString text = manager->localization.get(key);
            // Fills in the placeholders, so that events hold the text a user would read.
            for (const auto& [name, value] : values)
                text.replace("{{" + name + "}}", value);
            events.append(text);
        });
    }

    Dropbox& dropbox() { return manager->shares.dropbox; }

    const Screenshot screenshot{.name = "a.png", .bytes = "A"};
    const Share::Completion note = [this](bool succeeded) { events.append(succeeded ? "true" : "false"); };

    /// Toasts and answers, in their order.
    QStringList events;
    std::optional<Mediator> mediator;
};

TEST_F(ShareManagerTest, TheGallerySaysWhetherThePictureArrivedAndWhyNot)
{
    Share& gallery = *manager->shares.shares.at(1);
    testing::internal::CaptureStderr();
    gallery.shareScreenshot(screenshot, note);
    gallery.shareScreenshot({.name = "empty.png"}, note);
    // Called directly, the gallery only answers and shows no toast, which is why a lone "true"
    // stands in the middle of the expected events.
    manager->shares.gallery.saveBitmapData(Assets::getBitmapData("mdpi/ic_action_snapshot.png"), note);
    device.gallery.failure = "disk full";
    gallery.shareScreenshot(screenshot, note);

    EXPECT_EQ(events, (QStringList{"a.png shared to gallery", "true", "empty.png share failed to gallery",
                                   "false", "true", "a.png share failed to gallery", "false"}));
    // The toast says only that sharing failed; the reason goes to standard error.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tavio: could not add empty.png to the gallery: the picture could not be encoded\n"
              "tavio: could not add a.png to the gallery: disk full\n");
    EXPECT_THAT(device.gallery.pictures, ElementsAre(NamedFile{"a.png", "A"}, testing::_));
}

TEST_F(ShareManagerTest, TheFileTargetProposesOneEnding)
{
    manager->shares.shares.at(2)->shareScreenshot(screenshot, note);
    // The missing ending is added here, while a.png above keeps its single one. Neither way of
    // saving to a file shows a toast.
    manager->shares.file.upload("b", "B", note);
    EXPECT_THAT(device.saveDialog.offers, ElementsAre(NamedFile{"a.png", "A"}, NamedFile{"b.png", "B"}));
    EXPECT_EQ(events, (QStringList{"true", "true"}));
}

TEST_F(ShareManagerTest, ApprovalSendsTheQueueLastFirstAndStoresTheAccount)
{
    const auto account = dropbox().authorize(note);
    // Nothing can be sent yet, so both pictures wait in the account until it is authorised.
    account->queue({"a.png", "A"});
    account->queue({"../b.png", "B"});
    device.dropbox.answerAll();
    EXPECT_THAT(device.browser.pages, ElementsAre("https://dropbox.test/authorize?oauth_token=request-1"
                                                  "&oauth_callback=korvel-mobile://dropbox-auth"));

    dropbox().authorization("request-1", "7");
    // The first two answers complete the authorisation, for the access keys and the account
    // details. The other two belong to the uploads: b, queued last, goes first and fails, and a
    // still follows.
    device.dropbox.answerNext();
    device.dropbox.answerNext();
    device.dropbox.answerNext(false);
    device.dropbox.answerNext();
    // In the stored name the first dot and the slash of "../b.png" each become an underscore,
    // which keeps it inside Snapshots. The toast shows the name as it was given.
    EXPECT_THAT(device.dropbox.uploads,
                ElementsAre(NamedFile{"Snapshots/_._b.png", "B"}, NamedFile{"Snapshots/a.png", "A"}));
    EXPECT_EQ(events, (QStringList{"true", "../b.png share failed to Dropbox", "a.png shared to Dropbox"}));

    // No test code saves here, so the account found after the restart was stored by the
    // authorisation itself.
    start();
    EXPECT_EQ(*dropbox().account, (DropboxAccount{"7", "request-1", "request-secret", "access-key",
                                                  "access-secret", "Ada Byron", "ada@example.org"}));
}

TEST_F(ShareManagerTest, AFailureAtAnyStepAnswersFalseAndKeepsTheQueue)
{
    // With goodSteps at 1, for example, the request key arrives, authorization is called, and the
    // access keys are refused.
    for (int goodSteps = 0; goodSteps < 3; ++goodSteps) {
        const auto account = dropbox().authorize(note);
        account->queue({"a.png", "A"});
        for (int step = 0; step <= goodSteps; ++step) {
            // The request key exists only once step 0 has succeeded, so the return from the
            // browser is played just before step 1.
            if (step == 1)
                dropbox().authorization(account->requestKey.value(), "7");
            device.dropbox.answerNext(step < goodSteps);
        }
        EXPECT_EQ(std::exchange(events, {}), QStringList{"false"}) << goodSteps;
        // When only the account details fail, the access keys are already in hand. The account
        // then counts as authorised although the answer is false, and the picture stays queued.
        EXPECT_EQ(account->isAuthorized(), goodSteps == 2);
        EXPECT_EQ(account->pending.size(), 1U);
        EXPECT_EQ(device.dropbox.waitingCount(), 0U);
    }
}

TEST_F(ShareManagerTest, NothingIsSentWithoutAnAccountOrForAForeignToken)
{
    dropbox().authorization("", "7");
    manager->shares.shares.at(0)->shareScreenshot(screenshot, note);
    dropbox().authorize(nullptr);
    // The account exists now, but its request key has not arrived, so no returned token can match
    // it yet.
    dropbox().authorization("", "7");
    device.dropbox.answerNext();
    dropbox().authorization("forged", "7");
    // An account that is not yet authorised is refused just like a missing one, which gives the
    // second "false".
    dropbox().shareScreenshot(screenshot, note);

    EXPECT_EQ(device.dropbox.waitingCount(), 0U);
    EXPECT_EQ(events, (QStringList{"false", "false"}));
}

TEST_F(ShareManagerTest, LateAnswersOfAnEarlierAuthorisationReachNoLaterAccount)
{
    dropbox().authorize(note);
    device.dropbox.answerNext();
    dropbox().authorization("request-1", "7");
    // At this point the first account still waits for its access keys, and two more authorisations
    // start. When all three requests are answered, only the last account takes its answer:
    // request-1 and request-3 opened pages, request-2 did not, and the replaced accounts'
    // completions are not called.
    dropbox().authorize(note);
    dropbox().authorize(note);
    device.dropbox.answerAll();

    EXPECT_EQ(*dropbox().account,
              (DropboxAccount{.requestKey = "request-3", .requestSecret = "request-secret"}));
    EXPECT_EQ(device.browser.pages.size(), 2);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(ShareManagerTest, AuthorisesAgainstTheStandInAlsoAcrossARestart)
{
    for (const bool isRestarted : {false, true}) {
        DropboxStandIn standIn;
        WebDropboxService service({{DropboxStandIn::APP_KEY, DropboxStandIn::APP_SECRET}, standIn.url()});
        start({.dropbox = &service});
        dropbox().authorize(nullptr)->queue({"a.png", "A"});
        ASSERT_TRUE(waitUntil([&] { return !device.browser.pages.isEmpty(); }));
        // Restarts between the opening of the page and the approval. The request key, its secret
        // and the queued picture must all come back from the store, or a.png could not be sent
        // below.
        if (isRestarted)
            start({.dropbox = &service});

        // Taking the page out of the list also makes the next round wait for its own.
        const QUrl returned(standIn.approve(device.browser.pages.takeFirst()));
        EXPECT_EQ(returned.toString(QUrl::RemoveQuery), Dropbox::RETURN_ADDRESS);
        const QUrlQuery query(returned);
        dropbox().authorization(query.queryItemValue("oauth_token"), query.queryItemValue("uid"));
        ASSERT_TRUE(waitUntil([&] { return !events.isEmpty(); }));

        start({.dropbox = &service});
        EXPECT_EQ(dropbox().account->uid, DropboxStandIn::USER_ID);
        EXPECT_EQ(dropbox().account->email, DropboxStandIn::USER_EMAIL);
        dropbox().upload("b.png", "B", note);
        ASSERT_TRUE(waitUntil([&] { return events.size() > 1; }));
        EXPECT_EQ(std::exchange(events, {}),
                  (QStringList{"a.png shared to Dropbox", "b.png shared to Dropbox", "true"}));
        EXPECT_THAT(standIn.files(), ElementsAre(testing::Pair("/Snapshots/a.png", "A"),
                                                 testing::Pair("/Snapshots/b.png", "B")));
    }
}

} // namespace
} // namespace tavio
