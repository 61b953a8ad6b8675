#pragma once

#include "base/Lifetime.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tavio {

struct OAuthToken {
    QString key;
    QString secret;

    bool operator==(const OAuthToken&) const = default;
};

struct DropboxAccountInfo {
    QString name;
    QString email;

    bool operator==(const DropboxAccountInfo&) const = default;
};

/// Speaks to the Dropbox web API for one account. Each request is answered once, from the event loop, with
/// none or false for a failure, unless its owner is gone by then. A request outlives its client: one that is
/// dropped after starting an upload still finishes it and answers.
class DropboxClient {
public:
    using TokenCompletion = std::function<void(std::optional<OAuthToken>)>;
    using AccountCompletion = std::function<void(std::optional<DropboxAccountInfo>)>;
    using UploadCompletion = std::function<void(bool succeeded)>;

    virtual ~DropboxClient() = default;

    /// Starts an authorisation. The client keeps the token as its request token.
    virtual void requestToken(Watch owner, TokenCompletion completion) = 0;

    /// The page on which the user approves the request token: "...?oauth_token=<its key>".
    virtual QString authorizationUrl() const = 0;

    /// Trades the approved request token for an access token, which the client keeps for the calls below.
    virtual void accessToken(Watch owner, TokenCompletion completion) = 0;

    virtual void accountInfo(Watch owner, AccountCompletion completion) = 0;

    /// Stores a file in a folder at the top of the user's storage, replacing one of the same name.
    virtual void upload(const QString& folder, const QString& name, const QByteArray& bytes, Watch owner,
                        UploadCompletion completion) = 0;
};

/// Knows the app's key and secret, and where the service is.
class DropboxService {
public:
    virtual ~DropboxService() = default;

    virtual std::unique_ptr<DropboxClient> createClient(std::optional<OAuthToken> requestToken,
                                                        std::optional<OAuthToken> accessToken) = 0;
};

} // namespace tavio
