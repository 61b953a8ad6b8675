#pragma once

#include "net/HttpSocket.h"

#include <QMap>
#include <QString>

namespace tavio {

/// A client that answers a Digest challenge (RFC 2617, MD5), once for each `load` and on a new connection.
///
/// The reply to the authorised request goes to `onData` whatever its status. A first reply that is neither a
/// success nor a usable challenge is an error.
class HttpDigest final : public HttpSocket {
public:
    using Parameters = QMap<QString, QString>;

    using HttpSocket::HttpSocket;
    HttpDigest(const Transport& transport, const QString& host, int port, QString username, QString password);

    void load(const QString& path) override;

    /// The parameters of the challenge among a reply's headers.
    static Parameters parseDigestValues(const HttpHeaders& replyHeaders);

    QString generateResponse(const Parameters& params, const QString& qop, const QString& nc,
                             const QString& cnonce, const QString& uri) const;
    QString generateResponse2(const QString& realm, const QString& nonce, const QString& qop,
                              const QString& nc, const QString& cnonce, const QString& uri) const;

    QString username;
    QString password;

private:
    void dispatchData(const HttpSocketRequest& reply) override;
    void onAuthLoad(const HttpSocketRequest& reply);
    void onAuthComplete(const HttpSocketRequest& reply);
    void makeAuthorizedRequest(const HttpHeaders& replyHeaders);
    QString authorization(const Parameters& params) const;

    /// Where the next reply goes.
    void (HttpDigest::*_onData)(const HttpSocketRequest&) = &HttpDigest::onAuthLoad;
};

} // namespace tavio
