#include "demo_server/DropboxStandIn.h"

#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QUrl>

namespace tavio {

using namespace demo;

namespace {

constexpr auto APPROVAL_PAGE = R"(<main style="max-width: 26em; margin: 4em auto; font: 18px sans-serif">
<h1>Dropbox stand-in</h1>
<p>Tavio would like to store its snapshots for %1. They stay in the demo server's memory.</p>
<p><a href="%2&amp;answer=approve">Approve</a> &nbsp; <a href="%2&amp;answer=decline">Decline</a></p>
</main>)";

QString encoded(const QString& text)
{
    return QUrl::toPercentEncoding(text);
}

QString decoded(const QString& text)
{
    return QUrl::fromPercentEncoding(text.toUtf8());
}

std::map<QString, QString> oauthFields(const QString& authorization)
{
    const QRegularExpression field(R"re((?:^OAuth |, ?)(oauth_\w+)="([^"]*)")re");
    std::map<QString, QString> fields;
    for (const QRegularExpressionMatch& match : field.globalMatch(authorization))
        fields[match.captured(1)] = decoded(match.captured(2));
    return fields;
}

/// RFC 5849, section 3.4, from the request as it came over the wire.
QString signature(const Request& request, const std::map<QString, QString>& oauth, const QString& tokenSecret)
{
    Fields fields = request.variables();
    fields.insert(fields.end(), oauth.begin(), oauth.end());
    std::multiset<std::pair<QString, QString>> sorted;
    for (const auto& [name, value] : fields) {
        if (name != "oauth_signature")
            sorted.emplace(encoded(name), encoded(value));
    }
    QStringList pairs;
    for (const auto& [name, value] : sorted)
        pairs.append(name + '=' + value);

    const QString text = request.method + '&' + encoded("http://" + request.host + request.path()) + '&'
                         + encoded(pairs.join('&'));
    const QString key = encoded(DropboxStandIn::APP_SECRET) + '&' + encoded(tokenSecret);
    return QMessageAuthenticationCode::hash(text.toUtf8(), key.toUtf8(), QCryptographicHash::Sha1).toBase64();
}

} // namespace

DropboxStandIn::DropboxStandIn(int port, bool recordsRequests)
    : HttpServer(port, recordsRequests)
{
    start();
}

DropboxStandIn::~DropboxStandIn()
{
    stop();
}

QString DropboxStandIn::approve(const QString& pageUrl)
{
    const std::scoped_lock lock(_stateMutex);
    return decide({.target = pageUrl}, true);
}

QString DropboxStandIn::decline(const QString& pageUrl)
{
    const std::scoped_lock lock(_stateMutex);
    return decide({.target = pageUrl}, false);
}

std::map<QString, QByteArray> DropboxStandIn::files() const
{
    const std::scoped_lock lock(_stateMutex);
    return _files;
}

Reply DropboxStandIn::answer(const Request& request)
{
    const std::scoped_lock lock(_stateMutex);
    const QString path = request.path();
    if (path == AUTHORIZE)
        return approvalPage(request);

    const std::optional<QString> signer = signerOf(request);
    if (!signer)
        return Reply::statusPage(401);

    const Grant grant = _tokens.at(*signer).grant;
    if (path == REQUEST_TOKEN && grant == Grant::APP)
        return issue(Grant::REQUESTED);
    if (path == ACCESS_TOKEN && grant == Grant::APPROVED) {
        _tokens.erase(*signer);
        return issue(Grant::ACCESS);
    }
    if (path == ACCOUNT_INFO && grant == Grant::ACCESS)
        return Reply::json(
            {{"uid", QString(USER_ID).toInt()}, {"display_name", USER_NAME}, {"email", USER_EMAIL}});
    if (path.startsWith(UPLOAD) && request.method == "PUT" && grant == Grant::ACCESS) {
        const QString file = decoded(path.sliced(qstrlen(UPLOAD)));
        if (_files.contains(file) && request.variable("overwrite") != "true")
            return Reply::statusPage(409);
        _files[file] = request.body;
        return Reply::json({{"path", file}, {"bytes", request.body.size()}});
    }
    return Reply::statusPage(403);
}

Reply DropboxStandIn::approvalPage(const Request& request)
{
    const QString answer = request.variable("answer");
    if (answer.isEmpty()) {
        return Reply::page(200, "Dropbox stand-in",
                           QString(APPROVAL_PAGE).arg(USER_NAME, request.target.toHtmlEscaped()));
    }
    const QString destination = decide(request, answer == "approve");
    return destination.isEmpty() ? Reply::statusPage(403) : Reply::redirect(destination);
}

QString DropboxStandIn::decide(const Request& request, bool isApproved)
{
    const auto token = _tokens.find(request.variable("oauth_token"));
    if (token == _tokens.end() || token->second.grant != Grant::REQUESTED)
        return {};

    const QString callback = request.variable("oauth_callback");
    if (!isApproved)
        return callback + "?not_approved=true";
    token->second.grant = Grant::APPROVED;
    return callback + "?oauth_token=" + token->first + "&uid=" + USER_ID;
}

Reply DropboxStandIn::issue(Grant grant)
{
    const QString key = randomToken();
    const QString secret = randomToken();
    _tokens[key] = {secret, grant};
    return {.contentType = "application/x-www-form-urlencoded",
            .body = QString("oauth_token_secret=%1&oauth_token=%2").arg(secret, key).toUtf8()};
}

std::optional<QString> DropboxStandIn::signerOf(const Request& request)
{
    const auto oauth = oauthFields(request.authorization);
    const auto field = [&](const QString& name) { return oauth.contains(name) ? oauth.at(name) : QString(); };
    const auto token = _tokens.find(field("oauth_token"));
    const bool isSound = token != _tokens.end() && field("oauth_consumer_key") == APP_KEY
                         && field("oauth_signature_method") == "HMAC-SHA1"
                         && field("oauth_timestamp").toLongLong() > 0
                         && field("oauth_signature") == signature(request, oauth, token->second.secret);
    if (!isSound || !_usedNonces.insert(field("oauth_nonce")).second)
        return std::nullopt;
    return token->first;
}

} // namespace tavio
