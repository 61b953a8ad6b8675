#pragma once

#include "demo_server/HttpServer.h"

#include <map>
#include <ostream>
#include <set>

namespace tavio {

/// Stands in for version 1 of the Dropbox web API, with one user. It listens once it is made.
///
/// To delay or fail a call, name its path: `holdBack(UPLOAD)`, or
/// `misbehave(faultOn(ACCOUNT_INFO, Fault::SERVER_ERROR))`.
class DropboxStandIn final : public demo::HttpServer {
public:
    /// The one app that it knows. These open nothing anywhere else.
    static constexpr auto APP_KEY = "standinappkey01";
    static constexpr auto APP_SECRET = "standinsecret01";

    static constexpr auto USER_ID = "4711";
    static constexpr auto USER_NAME = "Demo User";
    static constexpr auto USER_EMAIL = "demo.user@example.com";

    static constexpr auto REQUEST_TOKEN = "/1/oauth/request_token";
    static constexpr auto AUTHORIZE = "/1/oauth/authorize";
    static constexpr auto ACCESS_TOKEN = "/1/oauth/access_token";
    static constexpr auto ACCOUNT_INFO = "/1/account/info";
    static constexpr auto UPLOAD = "/1/files_put/dropbox";

    /// With a log, it writes a line there for each file that it receives.
    explicit DropboxStandIn(int port = 0, bool recordsRequests = true, std::ostream* log = nullptr);
    ~DropboxStandIn() override;

    /// What TAVIO_DROPBOX_URL is to be.
    QString url() const { return "http://" + address(); }

    /// Does what a user does on the approval page at this address, and gives the address that the browser is
    /// sent on to. Empty if the page knows no such request token.
    QString approve(const QString& pageUrl);
    QString decline(const QString& pageUrl);

    /// The uploads by their path, such as "/Snapshots/a.png".
    std::map<QString, QByteArray> files() const;

private:
    enum class Grant { APP, REQUESTED, APPROVED, ACCESS };

    struct Token {
        QString secret;
        Grant grant;
    };

    demo::Reply answer(const demo::Request& request) override;
    demo::Reply approvalPage(const demo::Request& request);
    demo::Reply store(const QString& file, const demo::Request& request);
    bool isAwaitingAnswer(const demo::Request& request) const;
    QString decide(const demo::Request& request, bool isApproved);
    demo::Reply issue(Grant grant);

    /// The key of the token with which a request is signed, if the signature is right and new.
    std::optional<QString> signerOf(const demo::Request& request);

    std::ostream* const _log;
    mutable std::mutex _stateMutex;
    std::map<QString, Token> _tokens{{"", {"", Grant::APP}}};
    std::set<QString> _usedNonces;
    std::map<QString, QByteArray> _files;
};

} // namespace tavio
