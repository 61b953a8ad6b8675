/*
 * Checks the signing of OAuth 1.0 requests against a published example, and the parsing of the
 * token form that a server returns. Timestamp and nonce are passed in rather than made up inside,
 * so the whole header can be compared byte for byte.
 */
#include "platform/OAuth.h"

#include "support/Testing.h"

namespace tavio {
namespace {

TEST(OAuth, SignsTheWorkedExampleOfRfc5849)
{
    // The order of the variables, the default port and the case of the host take no part.
    for (const QString url : {"http://photos.example.net/photos?file=vacation.jpg&size=original",
                              "http://Photos.Example.net:80/photos?size=original&file=vacation%2Ejpg"}) {
        EXPECT_EQ(oauthAuthorization({.method = "GET",
                                      .url = url,
                                      .consumer = {"dpf43f3p2l4k3l03", "kd94hf93k423kf44"},
                                      .token = OAuthToken{"nnpp935s01sl7vtp", "pfsferu6ol9j7j98"},
                                      .timestamp = 137131202,
                                      .nonce = "chapoH"}),
                  QByteArray(R"(OAuth oauth_consumer_key="dpf43f3p2l4k3l03", oauth_nonce="chapoH", )"
                             R"(oauth_signature="MdpQcU8iPSUjWoN%2FUDMsK2sui9I%3D", )"
                             R"(oauth_signature_method="HMAC-SHA1", oauth_timestamp="137131202", )"
                             R"(oauth_token="nnch734d00sl2jdk")"));
    }
}

TEST(OAuth, ATokenNeedsItsKeyAndItsSecret)
{
    // The value is split off at its first "=" and decoded afterwards, so a%2Bb= becomes a+b=. The
    // order of the fields, an unknown one and the final line break make no difference.
    EXPECT_EQ(parseOAuthToken("oauth_token_secret=a%2Bb=&uid=7&oauth_token=k\n"), (OAuthToken{"k", "a+b="}));
    for (const char* form : {"", "oauth_token=k", "oauth_token&oauth_token_secret=s", "<html>Sign in</html>"})
        EXPECT_EQ(parseOAuthToken(form), std::nullopt) << form;
}

} // namespace
} // namespace tavio
