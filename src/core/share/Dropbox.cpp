/*
 * Takes an account through the OAuth exchange with Dropbox, and uploads snapshots with the result.
 * authorize asks for a request token, and onRequestToken stores it and opens the browser. Once the
 * user is back, authorization trades it for an access token, onAccessToken asks who the user is,
 * and onAccountInfo sends the queue, saves and reports success. A step that gets no result ends
 * the exchange with false.
 */
#include "core/share/Dropbox.h"

#include "base/URLHelper.h"
#include "core/store/AccountRecord.h"
#include "platform/FileName.h"

#include <functional>
#include <utility>

namespace tavio {

namespace {

constexpr auto FOLDER = "Snapshots";

// A key without its secret, or the reverse, counts as no token.
std::optional<OAuthToken> tokenOf(const std::optional<QString>& key, const std::optional<QString>& secret)
{
    return key && secret ? std::optional(OAuthToken{*key, *secret}) : std::nullopt;
}

} // namespace

Dropbox::Dropbox(DropboxService& service, Browser& browser)
    : _service(service)
    , _browser(browser)
{
}

std::shared_ptr<DropboxAccount> Dropbox::authorize(Completion cb)
{
    // Comes first, so that the earlier exchange is cut off before its callback and client are
    // replaced.
    replaceAccount(std::make_shared<DropboxAccount>());
    _cb = std::move(cb);
    _client = createAccountClient();
    _client->requestToken(_authorization, std::bind_front(&Dropbox::onRequestToken, this));
    return account;
}

void Dropbox::authorization(const QString& token, const QString& uid)
{
    // Only the page opened for the current account may finish it. A return with another token, or
    // before a request key is stored, is ignored, and the callback is not run.
    if (!account || account->requestKey != token)
        return;
    // After load there is no client, since replaceAccount drops it. The new one gets the request
    // pair from the loaded account.
    if (!_client)
        _client = createAccountClient();
    _client->accessToken(_authorization, std::bind_front(&Dropbox::onAccessToken, this, uid));
}

void Dropbox::upload(const QString& name, const QByteArray& bytes, const Completion& cb)
{
    if (!account || !account->isAuthorized()) {
        answer(cb, false);
        return;
    }
    // The owner is this object and not _authorization, so starting another authorisation does not
    // cut off an upload under way. The folder gets the cleaned name, while the message shows the
    // name as it was given.
    createAccountClient()->upload(FOLDER, safeFileName(name), bytes, this, [this, name, cb](bool succeeded) {
        notifyResult(succeeded, name, "Dropbox");
        answer(cb, succeeded);
    });
}

void Dropbox::shareScreenshot(const Screenshot& screenshot, const Completion& cb)
{
    upload(screenshot.name, screenshot.bytes, cb);
}

std::unique_ptr<DropboxClient> Dropbox::createClient(const std::optional<QString>& requestKey,
                                                     const std::optional<QString>& requestSecret,
                                                     const std::optional<QString>& accessKey,
                                                     const std::optional<QString>& accessSecret) const
{
    return _service.createClient(tokenOf(requestKey, requestSecret), tokenOf(accessKey, accessSecret));
}

// No account is written as null, which load does not take for an account because it is no map.
QCborMap Dropbox::save() const
{
    return {{"account", account ? QCborValue(writeAccount(*account)) : QCborValue(nullptr)}};
}

void Dropbox::load(const QCborValue& stored, Losses& losses)
{
    StoredRecord record(stored, losses);
    if (const QCborValue storedAccount = record["account"]; storedAccount.isMap())
        replaceAccount(std::make_shared<DropboxAccount>(readAccount(storedAccount, losses)));
    else
        losses.add(storedAccount);
}

void Dropbox::replaceAccount(std::shared_ptr<DropboxAccount> replacement)
{
    _authorization.renew();
    _client.reset();
    account = std::move(replacement);
}

std::unique_ptr<DropboxClient> Dropbox::createAccountClient() const
{
    return createClient(account->requestKey, account->requestSecret, account->accessKey,
                        account->accessSecret);
}

void Dropbox::onRequestToken(const std::optional<OAuthToken>& token)
{
    if (!token) {
        finishAuthorization(false);
        return;
    }
    account->requestKey = token->key;
    account->requestSecret = token->secret;
    const QString page = URLHelper::addVar(_client->authorizationUrl(), "oauth_callback", RETURN_ADDRESS);
    // The request pair is handed over for saving before the browser takes the user away, because
    // authorization needs it on the return.
    onSave.dispatch();
    _browser.open(page);
}

void Dropbox::onAccessToken(const QString& uid, const std::optional<OAuthToken>& token)
{
    if (!token) {
        finishAuthorization(false);
        return;
    }
    account->uid = uid;
    account->accessKey = token->key;
    account->accessSecret = token->secret;
    _client->accountInfo(_authorization, std::bind_front(&Dropbox::onAccountInfo, this));
}

void Dropbox::onAccountInfo(const std::optional<DropboxAccountInfo>& info)
{
    if (!info) {
        finishAuthorization(false);
        return;
    }
    account->name = info->name;
    account->email = info->email;
    // upload accepts these because onAccessToken has set the access pair already. The queue is
    // sent from its back, so of three snapshots the third goes first, and it is empty by the time
    // onSave runs.
    for (auto& pending = account->pending; !pending.empty(); pending.pop_back())
        upload(pending.back().name, pending.back().bytes, nullptr);
    onSave.dispatch();
    finishAuthorization(true);
}

void Dropbox::finishAuthorization(bool succeeded)
{
    // A copy, because it may start the next authorisation.
    answer(Completion(_cb), succeeded);
}

} // namespace tavio
