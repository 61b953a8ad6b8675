/*
 * Plays the OAuth 1.0 sign-in and the upload calls of the Dropbox API, all in memory. A signed
 * call gets a request token, the user's answer on the approval page approves or erases it, and the
 * app trades an approved one for an access token, which opens the account and upload paths. The
 * grant stored with each token decides which call it may sign. One mutex guards the tokens, nonces
 * and files; the public methods and answer() take it, and the private helpers rely on it being
 * held.
 */
#include "demo_server/DropboxStandIn.h"

#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QUrl>

namespace tavio {

using namespace demo;

namespace {

constexpr auto PAGE =
    R"(<main style="max-width: 26em; margin: 3em auto; padding: 0 1em; font: 18px sans-serif">
<h1>Dropbox stand-in</h1>
%1
</main>)";

// Both links repeat the page's own target and add the answer to it. The target already has a
// query, because the question is asked only if it names a token, so "&" is the right separator.
constexpr auto QUESTION =
    R"(<p>Tavio would like to store its snapshots for %1. They stay in the demo server's memory.</p>
<p><a href="%2&amp;answer=approve">Approve</a> &nbsp; <a href="%2&amp;answer=decline">Decline</a></p>)";

constexpr auto APPROVED = R"(<p>The sign-in is done: Tavio may store its snapshots for %1.</p>
<p>You can <a href="%2">go back to Tavio</a> now.</p>)";

constexpr auto DECLINED = R"(<p>The sign-in was declined: Tavio stores nothing for %1.</p>
<p>You can <a href="%2">go back to Tavio</a> now.</p>)";

constexpr auto SPENT = R"(<p>This sign-in is over, or was never started here.</p>
<p>To sign in, share a snapshot to Dropbox in Tavio.</p>)";

Reply standInPage(unsigned status, const QString& bodyHtml)
{
    return Reply::page(status, "Dropbox stand-in", QString(PAGE).arg(bodyHtml));
}

QString encoded(const QString& text)
{
    return QUrl::toPercentEncoding(text);
}

QString decoded(const QString& text)
{
    return QUrl::fromPercentEncoding(text.toUtf8());
}

// Collects the quoted oauth_ fields of the header and decodes them. Others, such as a realm, are
// skipped, and the last of a repeated name wins.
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
    // The pairs have to be sorted after encoding, by name and then by value. A multiset keeps
    // repeated pairs, which the signature has to cover as well.
    std::multiset<std::pair<QString, QString>> sorted;
    for (const auto& [name, value] : fields) {
        if (name != "oauth_signature")
            sorted.emplace(encoded(name), encoded(value));
    }
    QStringList pairs;
    for (const auto& [name, value] : sorted)
        pairs.append(name + '=' + value);

    // The pairs are encoded a second time here: a space is "%20" within a pair and "%2520" in the
    // signed text. The host is used as the client sent it, with its port if it gave one.
    const QString text = request.method + '&' + encoded("http://" + request.host + request.path()) + '&'
                         + encoded(pairs.join('&'));
    const QString key = encoded(DropboxStandIn::APP_SECRET) + '&' + encoded(tokenSecret);
    return QMessageAuthenticationCode::hash(text.toUtf8(), key.toUtf8(), QCryptographicHash::Sha1).toBase64();
}

} // namespace

DropboxStandIn::DropboxStandIn(int port, bool recordsRequests, std::ostream* log)
    : HttpServer(port, recordsRequests)
    , _log(log)
{
    // Listening starts only when the members exist, since answer() uses them.
    start();
}

DropboxStandIn::~DropboxStandIn()
{
    // Requests must end before the members and this class's answer() go away.
    stop();
}

QString DropboxStandIn::approve(const QString& pageUrl)
{
    const std::scoped_lock lock(_stateMutex);
    // Only the query of the target is read, so a full address does as well as a path.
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
    // Held for the whole reply, so a token cannot change between the check of its grant and its
    // use. The mutex is not recursive: nothing called from here may lock it again.
    const std::scoped_lock lock(_stateMutex);
    const QString path = request.path();
    // The browser signs nothing, so its two paths have to be served before the signature is
    // demanded.
    if (path == AUTHORIZE)
        return approvalPage(request);
    // Browsers ask for one with every page.
    if (path == "/favicon.ico")
        return {.status = 204};

    // Checking a signature uses up its nonce, so this must happen only once for each request.
    const std::optional<QString> signer = signerOf(request);
    if (!signer)
        return Reply::statusPage(401);

    // The grant is copied, since the token may be erased below.
    const Grant grant = _tokens.at(*signer).grant;
    if (path == REQUEST_TOKEN && grant == Grant::APP)
        return issue(Grant::REQUESTED);
    if (path == ACCESS_TOKEN && grant == Grant::APPROVED) {
        // A request token buys one access token. Using it again fails with 401, as its key is no
        // longer known.
        _tokens.erase(*signer);
        return issue(Grant::ACCESS);
    }
    if (path == ACCOUNT_INFO && grant == Grant::ACCESS)
        return Reply::json(
            {{"uid", QString(USER_ID).toInt()}, {"display_name", USER_NAME}, {"email", USER_EMAIL}});
    // The prefix is cut off before decoding, so ".../dropbox/Snapshots/a%20b.png" is stored as
    // "/Snapshots/a b.png".
    if (path.startsWith(UPLOAD) && request.method == "PUT" && grant == Grant::ACCESS)
        return store(decoded(path.sliced(qstrlen(UPLOAD))), request);
    return Reply::statusPage(403);
}

Reply DropboxStandIn::store(const QString& file, const Request& request)
{
    // An existing file is replaced only if the variable is exactly "true"; otherwise it is kept
    // and the upload gets 409.
    if (_files.contains(file) && request.variable("overwrite") != "true")
        return Reply::statusPage(409);
    _files[file] = request.body;
    if (_log)
        *_log << "Dropbox stand-in received " << file.toStdString() << ", " << request.body.size() << " bytes"
              << std::endl;
    return Reply::json({{"path", file}, {"bytes", request.body.size()}});
}

/// The browser is sent back to the app from a page that says how the sign-in ended, since it stays on that
/// page while the app comes forward.
Reply DropboxStandIn::approvalPage(const Request& request)
{
    if (!isAwaitingAnswer(request))
        return standInPage(403, SPENT);
    const QString answer = request.variable("answer");
    if (answer.isEmpty())
        return standInPage(200, QString(QUESTION).arg(USER_NAME, request.target.toHtmlEscaped()));

    const bool isApproved = answer == "approve";
    // This settles the token, so loading the same address again shows the page for a sign-in that
    // is over. Any answer but "approve" declines.
    const QString destination = decide(request, isApproved);
    Reply reply = standInPage(
        200, QString(isApproved ? APPROVED : DECLINED).arg(USER_NAME, destination.toHtmlEscaped()));
    // The header takes the address as it is, while the link in the page needs it escaped for HTML.
    reply.headers.emplace_back("Refresh", "0; url=" + destination);
    return reply;
}

bool DropboxStandIn::isAwaitingAnswer(const Request& request) const
{
    const auto token = _tokens.find(request.variable("oauth_token"));
    return token != _tokens.end() && token->second.grant == Grant::REQUESTED;
}

/// A declined token is spent, as an approved one is once the app has had its access token for it.
QString DropboxStandIn::decide(const Request& request, bool isApproved)
{
    if (!isAwaitingAnswer(request))
        return {};

    const QString token = request.variable("oauth_token");
    const QString callback = request.variable("oauth_callback");
    // Both outcomes append their own "?", so the callback is expected to come without a query.
    if (!isApproved) {
        _tokens.erase(token);
        return callback + "?not_approved=true";
    }
    _tokens.at(token).grant = Grant::APPROVED;
    return callback + "?oauth_token=" + token + "&uid=" + USER_ID;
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
    // The token has to be tested first: the signature is computed with its secret, and the
    // iterator may be the end.
    const bool isSound = token != _tokens.end() && field("oauth_consumer_key") == APP_KEY
                         && field("oauth_signature_method") == "HMAC-SHA1"
                         && field("oauth_timestamp").toLongLong() > 0
                         && field("oauth_signature") == signature(request, oauth, token->second.secret);
    // The nonce is recorded only for a request that is otherwise sound, so a badly signed one does
    // not use it up. Nonces are kept as long as the server lives, for all tokens together.
    if (!isSound || !_usedNonces.insert(field("oauth_nonce")).second)
        return std::nullopt;
    return token->first;
}

} // namespace tavio
