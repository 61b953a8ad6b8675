/*
 * Turns the operations of a client into signed OAuth requests and answers each from the event
 * loop, with nothing on failure. A new user goes through requestToken, the page at
 * authorizationUrl, then accessToken, and each token is kept in the client to sign what follows.
 * After that, accountInfo and upload need only the access token. All clients share the service's
 * one network manager and refer to the service directly, so it has to outlive their calls.
 */
#include "platform/WebDropboxService.h"

#include "platform/OAuth.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUuid>

#include <utility>

namespace tavio {

namespace {

constexpr auto API_HOST = "api.dropbox.com";
constexpr auto CONTENT_HOST = "api-content.dropbox.com";
constexpr auto WEB_HOST = "www.dropbox.com";

/// A request fails once no byte has moved for this long.
constexpr int SILENCE_LIMIT_MS = 60'000;

// Only a body that is not a JSON object gives nothing. A field that is missing or not text comes
// out empty.
std::optional<DropboxAccountInfo> parseAccountInfo(const QByteArray& json)
{
    const QJsonDocument account = QJsonDocument::fromJson(json);
    if (!account.isObject())
        return std::nullopt;
    return DropboxAccountInfo{account["display_name"].toString(), account["email"].toString()};
}

// The status is checked as well as the error: a redirect that is not followed ends without a
// network error, yet its 302 has to count as a failure.
std::optional<QByteArray> bodyOf(QNetworkReply& reply)
{
    if (reply.error() != QNetworkReply::NoError
        || reply.attribute(QNetworkRequest::HttpStatusCodeAttribute) != 200)
        return std::nullopt;
    return reply.readAll();
}

} // namespace

// A fallback applies only where the variable is unset. One that is set to the empty text replaces
// the build's value, and then no call is sent.
DropboxSettings DropboxSettings::configured()
{
    return {.app = {qEnvironmentVariable("TAVIO_DROPBOX_APP_KEY", TAVIO_DROPBOX_APP_KEY),
                    qEnvironmentVariable("TAVIO_DROPBOX_APP_SECRET", TAVIO_DROPBOX_APP_SECRET)},
            .url = qEnvironmentVariable("TAVIO_DROPBOX_URL")};
}

// It is an Owner so that it can tie callbacks to its own life, as fetchToken does for the one that
// writes to its members.
class WebDropboxService::Client final : public DropboxClient, public Owner {
public:
    Client(WebDropboxService& service, std::optional<OAuthToken> requestToken,
           std::optional<OAuthToken> accessToken)
        : _service(service)
        , _requestToken(std::move(requestToken))
        , _accessToken(std::move(accessToken))
    {
    }

    void requestToken(Watch owner, TokenCompletion completion) override
    {
        // There is no token yet, so the app's credentials alone sign this step.
        fetchToken("oauth/request_token", std::nullopt, _requestToken,
                   tiedTo(std::move(owner), std::move(completion)));
    }

    QString authorizationUrl() const override
    {
        // Before a request token has arrived the key is empty, and so is the parameter in the
        // address.
        const QString key = _requestToken.value_or(OAuthToken()).key;
        return _service.urlOf(WEB_HOST, "oauth/authorize?oauth_token=" + QUrl::toPercentEncoding(key));
    }

    void accessToken(Watch owner, TokenCompletion completion) override
    {
        // Signed with the request token. If this fails, an access token from before stays in
        // place.
        fetchToken("oauth/access_token", _requestToken, _accessToken,
                   tiedTo(std::move(owner), std::move(completion)));
    }

    void accountInfo(Watch owner, AccountCompletion completion) override
    {
        _service.send({"GET", _service.urlOf(API_HOST, "account/info"), _accessToken},
                      tiedTo(std::move(owner), [completion = std::move(completion)](const auto& body) {
                          completion(body ? parseAccountInfo(*body) : std::nullopt);
                      }));
    }

    void upload(const QString& folder, const QString& name, const QByteArray& bytes, Watch owner,
                UploadCompletion completion) override
    {
        // Slashes are encoded too: a folder "a/b" becomes "a%2Fb" and stays a single segment. A
        // second upload under the same name replaces the first.
        const QString path = "files_put/dropbox/" + QUrl::toPercentEncoding(folder) + '/'
                             + QUrl::toPercentEncoding(name) + "?overwrite=true";
        _service.send({"PUT", _service.urlOf(CONTENT_HOST, path), _accessToken, bytes},
                      tiedTo(std::move(owner), [completion = std::move(completion)](const auto& body) {
                          completion(body.has_value());
                      }));
    }

private:
    // Sends a token request signed by `signer` and stores the parsed answer in `field`, which is
    // left alone on failure. A reply that arrives but does not parse counts as a failure too.
    void fetchToken(const QString& path, const std::optional<OAuthToken>& signer,
                    std::optional<OAuthToken>& field, TokenCompletion completion)
    {
        // `field` is a member of this client, which may be gone when the reply comes, so the write
        // is tied to the client. The completion is tied to its caller's owner instead.
        auto keep = tiedTo(this, [&field](const OAuthToken& token) { field = token; });
        _service.send({"POST", _service.urlOf(API_HOST, path), signer},
                      [keep, completion = std::move(completion)](const auto& body) mutable {
                          const std::optional<OAuthToken> token =
                              body ? parseOAuthToken(*body) : std::nullopt;
                          // Stored before the completion runs, so that the completion can start
                          // the next step at once.
                          if (token)
                              keep(*token);
                          completion(token);
                      });
    }

    WebDropboxService& _service;
    std::optional<OAuthToken> _requestToken;
    std::optional<OAuthToken> _accessToken;
};

WebDropboxService::WebDropboxService(DropboxSettings settings)
    : _settings(std::move(settings))
{
    // urlOf() adds a slash itself, and a second one would give "//1/".
    if (_settings.url.endsWith('/'))
        _settings.url.chop(1);
}

WebDropboxService::~WebDropboxService() = default;

std::unique_ptr<DropboxClient> WebDropboxService::createClient(std::optional<OAuthToken> requestToken,
                                                               std::optional<OAuthToken> accessToken)
{
    return std::make_unique<Client>(*this, std::move(requestToken), std::move(accessToken));
}

// The replacement address stands in for all three public hosts, so their paths then meet on one
// server: "account/info" becomes "/1/account/info" there.
QString WebDropboxService::urlOf(const QString& publicHost, const QString& path) const
{
    return (_settings.url.isEmpty() ? "https://" + publicHost : _settings.url) + "/1/" + path;
}

void WebDropboxService::send(const Call& call, Completion completion)
{
    if (_settings.app.key.isEmpty() || _settings.app.secret.isEmpty()) {
        // Deferred, so that here too the completion runs after send() has returned. The context
        // drops the call if the service is destroyed first.
        QTimer::singleShot(0, &_context, [completion = std::move(completion)] { completion(std::nullopt); });
        return;
    }

    QNetworkRequest request(call.url);
    // The signature covers the address as the request holds it after parsing, not the text it came
    // from. Each call gets its own nonce.
    request.setRawHeader("Authorization",
                         oauthAuthorization({.method = call.method,
                                             .url = request.url(),
                                             .consumer = _settings.app,
                                             .token = call.token,
                                             .timestamp = QDateTime::currentSecsSinceEpoch(),
                                             .nonce = QUuid::createUuid().toString(QUuid::Id128)}));
    if (call.method != "GET")
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");

    QNetworkReply* reply = network().sendCustomRequest(request, call.method, call.body);
    ++_inFlight;
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [this, reply, completion = std::move(completion)] {
                         // The completion runs before the count drops. If it sends a follow-up,
                         // the count goes from 1 to 2 and back to 1, and the manager with its
                         // connection is kept for that request.
                         completion(bodyOf(*reply));
                         // Released first, so that the next call makes a new manager, and deleted
                         // later because this runs inside a signal of a reply that the manager
                         // owns.
                         if (--_inFlight == 0)
                             _network.release()->deleteLater();
                     });
}

QNetworkAccessManager& WebDropboxService::network()
{
    if (!_network) {
        _network = std::make_unique<QNetworkAccessManager>();
        // Nothing else here deletes a reply. Qt does so after `finished`, once the body has been
        // read.
        _network->setAutoDeleteReplies(true);
        _network->setTransferTimeout(SILENCE_LIMIT_MS);
        // A signature holds for one address, and a snapshot is not to go anywhere else.
        _network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    return *_network;
}

} // namespace tavio
