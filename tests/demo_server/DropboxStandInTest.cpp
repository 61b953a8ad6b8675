#include "demo_server/DropboxStandIn.h"

#include "platform/WebDropboxService.h"
#include "support/Testing.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace tavio {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

/// Its pages as a browser sees them.
class DropboxStandInPages : public testing::Test, public Owner {
protected:
    // The status stays 0 when no HTTP answer came, and refresh is empty when the header is absent.
    struct Page {
        int status = 0;
        std::string html;
        QString refresh;
    };

    /// The page to which the app sends the browser, with its request token.
    std::pair<QString, QString> signIn()
    {
        const auto client = service.createClient({}, {});
        std::optional<OAuthToken> token;
        client->requestToken(this, [&](std::optional<OAuthToken> given) { token = given; });
        // The callback writes to a local variable, and the address is read after the token has
        // come. If the wait runs out, the test has failed already and an empty key is returned.
        EXPECT_TRUE(waitUntil([&] { return token.has_value(); }));
        return {client->authorizationUrl() + "&oauth_callback=" + RETURN, token ? token->key : QString()};
    }

    Page open(const QString& url)
    {
        const std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(url)));
        EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }));
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                reply->readAll().toStdString(), reply->rawHeader("Refresh")};
    }

    static constexpr auto RETURN = "korvel-mobile://dropbox-auth";

    DropboxStandIn standIn;
    WebDropboxService service{{{DropboxStandIn::APP_KEY, DropboxStandIn::APP_SECRET}, standIn.url()}};
    QNetworkAccessManager network;
};

TEST_F(DropboxStandInPages, EachSaysHowTheSignInStandsAndTheEndsSendTheBrowserBack)
{
    const auto [approved, token] = signIn();
    const QString declined = signIn().first;
    const QString back = QString(RETURN) + "?oauth_token=" + token + "&uid=" + DropboxStandIn::USER_ID;
    const QString refused = QString(RETURN) + "?not_approved=true";
    // Runs from top to bottom: the first row only looks at the choice, the second approves, and
    // the next two find the same sign-in used up. The declined one has a token of its own, so the
    // approval does not touch it.
    const struct {
        QString url;
        int status;
        const char* says;
        std::optional<QString> sendsBackTo;
    } cases[] = {
        {approved, 200, ">Approve</a> &nbsp; <a ", {}},
        {approved + "&answer=approve", 200, "The sign-in is done", back},
        {approved + "&answer=approve", 403, "This sign-in is over", {}},
        {approved, 403, "This sign-in is over", {}},
        {declined + "&answer=decline", 200, "The sign-in was declined", refused},
        {declined + "&answer=approve", 403, "This sign-in is over", {}},
        {standIn.url() + DropboxStandIn::AUTHORIZE + "?oauth_token=unknown", 403, "This sign-in is over", {}},
    };
    for (const auto& [url, status, says, sendsBackTo] : cases) {
        SCOPED_TRACE(url.toStdString());
        const Page page = open(url);
        EXPECT_EQ(page.status, status);
        EXPECT_THAT(page.html, HasSubstr(says));
        // The first and fourth rows share an address, so the status has to tell the open choice
        // from the ended sign-in.
        EXPECT_EQ(page.html.find(">Approve</a>") != std::string::npos, url == approved && status == 200);
        EXPECT_THAT(page.html, StartsWith("<!DOCTYPE html>\n"));
        EXPECT_THAT(page.html,
                    HasSubstr(R"(<meta name="viewport" content="width=device-width, initial-scale=1">)"));
        EXPECT_EQ(page.refresh, sendsBackTo ? "0; url=" + *sendsBackTo : QString());
        if (sendsBackTo) {
            // The ampersand before uid is written as &amp; inside the link, while the Refresh
            // header carries it as it is.
            const QString link = "<a href=\"" + sendsBackTo->toHtmlEscaped() + "\">go back to Tavio</a>";
            EXPECT_THAT(page.html, HasSubstr(link.toStdString()));
        }
    }

    const Page icon = open(standIn.url() + "/favicon.ico");
    // 204 means no content: a browser that asks for an icon gets an answer without a page.
    EXPECT_EQ(icon.status, 204);
}

} // namespace
} // namespace tavio
