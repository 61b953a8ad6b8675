/*
 * Compares what DropboxReturn::parse makes of various URLs with the expected token and user, or
 * with no result.
 */
#include "app/DropboxReturn.h"

#include "support/Testing.h"

namespace tavio {
namespace {

TEST(DropboxReturn, NeedsItsHostATokenAUserAndNoRefusal)
{
    // The last of a repeated key counts: uid=A and then uid=B gives B, and a bare uid after uid=U
    // gives no result. An empty uid= is accepted, and %20 stays undecoded.
    const std::vector<std::pair<QString, std::optional<DropboxReturn>>> cases{
        {"app://dropbox-auth?oauth_token=T&uid=U", {{"T", "U"}}},
        {"https://dropbox-auth/?uid=U&other&oauth_token=T#uid=V", {{"T", "U"}}},
        {"app://dropbox-auth?uid=A&oauth_token=T&uid=B", {{"T", "B"}}},
        {"app://dropbox-auth?oauth_token=a%20b=c&uid=", {{"a%20b", ""}}},
        {"app://dropbox-auth?oauth_token=T&uid=U&not_approved", {}},
        {"app://dropbox-auth?not_approved=false&oauth_token=T&uid=U", {}},
        {"app://dropbox-auth?oauth_token=T&uid=U&uid", {}},
        {"app://dropbox-auth?oauth_token=T", {}},
        {"app://dropbox-auth?uid=U", {}},
        {"app://dropbox-auth", {}},
        {"app://dropbox-auth.example?oauth_token=T&uid=U", {}},
        {"", {}},
    };
    for (const auto& [url, expected] : cases)
        EXPECT_EQ(DropboxReturn::parse(url), expected) << qPrintable(url);
}

} // namespace
} // namespace tavio
