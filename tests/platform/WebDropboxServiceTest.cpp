#include "platform/WebDropboxService.h"

#include "demo_server/DropboxStandIn.h"
#include "support/Testing.h"

#include <QDir>
#include <QScopeGuard>

#include <sstream>

namespace tavio {
namespace {

using demo::Fault;
using testing::ElementsAre;
using testing::Pair;

using Token = std::optional<OAuthToken>;
using Account = std::optional<DropboxAccountInfo>;

class WebDropboxServiceTest : public testing::Test, public Owner {
protected:
    /// Makes a call and waits for its answer, which must not come before the call returns.
    template <typename Answer>
    Answer call(DropboxClient& client, auto method, const auto&... arguments)
    {
        // If the wait runs out, a default answer is returned, an empty optional or false, so a
        // call without an answer also counts as a failure in the tests that expect success.
        std::optional<Answer> answer;
        (client.*method)(arguments..., this, [&](Answer given) { answer.emplace(std::move(given)); });
        EXPECT_FALSE(answer.has_value());
        EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }));
        return answer.value_or(Answer());
    }

    Token requestToken(DropboxClient& client) { return call<Token>(client, &DropboxClient::requestToken); }
    Token accessToken(DropboxClient& client) { return call<Token>(client, &DropboxClient::accessToken); }
    Account accountInfo(DropboxClient& client) { return call<Account>(client, &DropboxClient::accountInfo); }

    bool upload(DropboxClient& client, const QString& name, const QByteArray& bytes)
    {
        return call<bool>(client, &DropboxClient::upload, QString("Snapshots"), name, bytes);
    }

    Token authorize(DropboxClient& client)
    {
        requestToken(client);
        standIn.approve(client.authorizationUrl());
        return accessToken(client);
    }

    std::ostringstream standInLog;
    DropboxStandIn standIn{0, true, &standInLog};
    WebDropboxService service{{{DropboxStandIn::APP_KEY, DropboxStandIn::APP_SECRET}, standIn.url()}};
    std::unique_ptr<DropboxClient> client = service.createClient({}, {});
};

TEST_F(WebDropboxServiceTest, AnApprovedRequestTokenLeadsToTheAccountAlsoOnANewClient)
{
    const Token request = requestToken(*client);
    ASSERT_TRUE(request);
    EXPECT_EQ(client->authorizationUrl(), standIn.url() + "/1/oauth/authorize?oauth_token=" + request->key);
    // Before the user approves, the same request token earns nothing.
    EXPECT_FALSE(accessToken(*client));

    standIn.approve(client->authorizationUrl());
    // The new client is given nothing but the request token, as after a restart of the app between
    // the request and the approval.
    client = service.createClient(request, {});
    EXPECT_TRUE(accessToken(*client));
    EXPECT_EQ(accountInfo(*client),
              (DropboxAccountInfo{DropboxStandIn::USER_NAME, DropboxStandIn::USER_EMAIL}));
}

TEST_F(WebDropboxServiceTest, AnUploadKeepsItsNameAndReplacesItsNamesake)
{
    const QString name = "Café 門 #1+2 (50%41?) a&b=c;~'.png";
    // The length is given because the 7 bytes contain a NUL. Repeated 100,000 times they make the
    // 700,000 bytes that the log below must report.
    const QByteArray bytes = QByteArray("\x89PNG\0\r\n", 7).repeated(100'000);
    authorize(*client);
    EXPECT_TRUE(upload(*client, name, "older"));
    EXPECT_TRUE(upload(*client, name, bytes));
    EXPECT_THAT(standIn.files(), ElementsAre(Pair("/Snapshots/" + name, bytes)));
    const std::string received = "Dropbox stand-in received /Snapshots/" + name.toStdString();
    EXPECT_EQ(standInLog.str(), received + ", 5 bytes\n" + received + ", 700000 bytes\n");
}

TEST_F(WebDropboxServiceTest, AWrongSecretIsRefused)
{
    WebDropboxService impostor({{DropboxStandIn::APP_KEY, "notthesecret001"}, standIn.url()});
    EXPECT_FALSE(requestToken(*impostor.createClient({}, {})));

    // Here the token's key is right and only its secret is wrong, whereas the client above had the
    // wrong secret for the app.
    client = service.createClient({}, OAuthToken{authorize(*client).value().key, "wrong"});
    EXPECT_FALSE(accountInfo(*client));
    EXPECT_FALSE(upload(*client, "a.png", "bytes"));
    EXPECT_TRUE(standIn.files().empty());
    EXPECT_EQ(standInLog.str(), "");
}

TEST_F(WebDropboxServiceTest, ABrokenExchangeIsAFailure)
{
    authorize(*client);
    for (const Fault fault : {Fault::SERVER_ERROR, Fault::DROP, Fault::TRUNCATE, Fault::GARBAGE}) {
        SCOPED_TRACE(static_cast<int>(fault));
        // The fault applies to the root path, so it meets the token, the account and the upload
        // alike. The client was authorized beforehand, so the calls fail through the fault and not
        // for lack of a token.
        standIn.misbehave(demo::faultOn("/", fault));
        EXPECT_FALSE(requestToken(*client));
        EXPECT_FALSE(accountInfo(*client));
        EXPECT_FALSE(upload(*client, "a.png", "bytes"));
    }
    standIn.stop();
    EXPECT_FALSE(upload(*client, "a.png", "bytes"));
}

TEST_F(WebDropboxServiceTest, RequestsOutliveTheirClientAndAnswerOnlyALivingOwner)
{
    authorize(*client);
    Lifetime gone;
    int answers = 0;
    // This upload must reach the server although nobody may hear of it. That is why the final
    // check counts two files, but two answers only from the other two requests.
    client->upload("Snapshots", "a.png", "a", gone, [](bool) { ADD_FAILURE(); });
    client->upload("Snapshots", "b.png", "b", this, [&](bool succeeded) { answers += succeeded ? 1 : 0; });
    client->requestToken(this, [&](const Token& token) { answers += token ? 1 : 0; });
    client.reset();
    gone.end();
    EXPECT_TRUE(waitUntil([&] { return answers == 2 && standIn.files().size() == 2; }));
}

/// Where the open-file limit is small, the client's thread and connection once held two descriptors for good.
TEST_F(WebDropboxServiceTest, AnExchangeThatHasEndedHoldsNoConnectionOrThread)
{
    const auto descriptors = [] { return QDir("/proc/self/fd").count(); };
    // The count is taken before the first exchange and is compared with a later one made in the
    // same way, so whatever the listing itself adds cancels out.
    const auto before = descriptors();
    authorize(*client);
    EXPECT_TRUE(upload(*client, "a.png", "bytes"));
    EXPECT_TRUE(waitUntil([&] { return standIn.openConnections() == 0 && descriptors() == before; }));
    EXPECT_TRUE(upload(*client, "b.png", "bytes")) << "The next exchange connects again";
}

TEST_F(WebDropboxServiceTest, TheServiceMayEndWithARequestInFlight)
{
    standIn.holdBack(DropboxStandIn::REQUEST_TOKEN);
    {
        WebDropboxService shortLived({{"key", "secret"}, standIn.url()});
        shortLived.createClient({}, {})->requestToken(this, [](const Token&) { ADD_FAILURE(); });
        // The request has to have arrived before the scope ends, or the service would end with
        // nothing in flight.
        ASSERT_TRUE(waitUntil([&] { return !standIn.requests().empty(); }));
    }
    standIn.release();
    EXPECT_TRUE(waitUntil([&] { return standIn.openConnections() == 0; }));
}

TEST_F(WebDropboxServiceTest, TheEnvironmentNamesTheAppAndTheHostAndWithoutAKeyNothingIsSent)
{
    // The environment belongs to the whole process, so the variables are removed again even when a
    // check ends the test early.
    const auto restore = qScopeGuard([] {
        for (const char* name : {"TAVIO_DROPBOX_APP_KEY", "TAVIO_DROPBOX_APP_SECRET", "TAVIO_DROPBOX_URL"})
            qunsetenv(name);
    });
    // The slash at the end must not break the paths that the client appends to this address.
    qputenv("TAVIO_DROPBOX_URL", standIn.url().toUtf8() + '/');
    qputenv("TAVIO_DROPBOX_APP_SECRET", DropboxStandIn::APP_SECRET);
    qputenv("TAVIO_DROPBOX_APP_KEY", "");
    EXPECT_FALSE(requestToken(*WebDropboxService().createClient({}, {})));
    EXPECT_TRUE(standIn.requests().empty());

    qputenv("TAVIO_DROPBOX_APP_KEY", DropboxStandIn::APP_KEY);
    EXPECT_TRUE(requestToken(*WebDropboxService().createClient({}, {})));
}

} // namespace
} // namespace tavio
