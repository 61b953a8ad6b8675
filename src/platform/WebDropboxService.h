#pragma once

#include "platform/DropboxService.h"

#include <QObject>

#include <memory>

class QNetworkAccessManager;

namespace tavio {

struct DropboxSettings {
    /// The app's key and secret. Without them every call fails, and nothing is sent.
    OAuthToken app;

    /// A scheme and host that replace those of the public service.
    QString url;

    /// TAVIO_DROPBOX_APP_KEY, TAVIO_DROPBOX_APP_SECRET and TAVIO_DROPBOX_URL from the environment. The first
    /// two fall back to the build settings of the same names.
    static DropboxSettings configured();
};

/// Version 1 of the Dropbox web API. Requests that are in flight when it is destroyed get no answer.
class WebDropboxService final : public DropboxService {
public:
    explicit WebDropboxService(DropboxSettings settings = DropboxSettings::configured());
    ~WebDropboxService() override;

    std::unique_ptr<DropboxClient> createClient(std::optional<OAuthToken> requestToken,
                                                std::optional<OAuthToken> accessToken) override;

private:
    class Client;

    struct Call {
        QByteArray method;
        QString url;
        std::optional<OAuthToken> token;
        QByteArray body;
    };

    /// Gets the body of a successful reply.
    using Completion = std::function<void(std::optional<QByteArray>)>;

    QString urlOf(const QString& publicHost, const QString& path) const;
    void send(const Call& call, Completion completion);
    QNetworkAccessManager& network();

    DropboxSettings _settings;

    /// Made at first use: it loads the TLS library, which most runs never need. It goes once no request is in
    /// flight, and with it its thread and its connection, whose descriptors are scarce where the limit is
    /// small: an exchange with the user's browser in between may take minutes, or never end.
    std::unique_ptr<QNetworkAccessManager> _network;
    int _inFlight = 0;

    /// Answers the calls that go nowhere, from the event loop.
    QObject _context;
};

} // namespace tavio
