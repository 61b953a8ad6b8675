#pragma once

#include "platform/DropboxService.h"

#include <QByteArray>
#include <QUrl>

#include <optional>

namespace tavio {

/// A request to be signed by OAuth 1.0 (RFC 5849). Its body, if any, is no form.
struct OAuthRequest {
    QByteArray method;
    QUrl url;
    OAuthToken consumer;
    std::optional<OAuthToken> token;
    qint64 timestamp = 0; ///< In seconds since 1970.
    QString nonce;
};

/// The value of the request's Authorization header, signed with HMAC-SHA1.
QByteArray oauthAuthorization(const OAuthRequest& request);

/// The token in the reply to a request for one.
std::optional<OAuthToken> parseOAuthToken(const QByteArray& form);

} // namespace tavio
