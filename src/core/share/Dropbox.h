#pragma once

#include "base/Lifetime.h"
#include "core/share/DropboxAccount.h"
#include "core/share/Share.h"
#include "platform/Browser.h"
#include "platform/DropboxService.h"

#include <QByteArray>
#include <QCborMap>
#include <QCborValue>
#include <QString>

#include <memory>
#include <optional>

namespace tavio {

class Losses;

/// The folder "Snapshots" in the user's Dropbox, once the user has authorised the app in the browser.
class Dropbox final : public Share {
public:
    /// Where the authorisation page sends the browser, which invokes the app.
    static constexpr auto RETURN_ADDRESS = "korvel-mobile://dropbox-auth";

    Dropbox(DropboxService& service, Browser& browser);

    /// Starts over with a new, empty account, and sends the user to the authorisation page.
    std::shared_ptr<DropboxAccount> authorize(Completion cb);

    /// Finishes the authorisation with what the return address carried, and sends the queued snapshots.
    void authorization(const QString& token, const QString& uid);

    /// Answers false at once, and without a message, unless the account is authorised.
    void upload(const QString& name, const QByteArray& bytes, const Completion& cb);

    void shareScreenshot(const Screenshot& screenshot, const Completion& cb) override;

    std::unique_ptr<DropboxClient> createClient(const std::optional<QString>& requestKey,
                                                const std::optional<QString>& requestSecret,
                                                const std::optional<QString>& accessKey,
                                                const std::optional<QString>& accessSecret) const;

    QCborMap save() const;

    /// Builds a new account from a stored one, and leaves the account as it is otherwise.
    void load(const QCborValue& stored, Losses& losses);

    /// Null until the first authorisation starts.
    std::shared_ptr<DropboxAccount> account;

private:
    void replaceAccount(std::shared_ptr<DropboxAccount> replacement);
    std::unique_ptr<DropboxClient> createAccountClient() const;

    void onRequestToken(const std::optional<OAuthToken>& token);
    void onAccessToken(const QString& uid, const std::optional<OAuthToken>& token);
    void onAccountInfo(const std::optional<DropboxAccountInfo>& info);
    void finishAuthorization(bool succeeded);

    DropboxService& _service;
    Browser& _browser;

    /// These belong to the authorisation under way. Its answers must not reach the account of a later one.
    std::unique_ptr<DropboxClient> _client;
    Completion _cb;
    Lifetime _authorization;
};

} // namespace tavio
