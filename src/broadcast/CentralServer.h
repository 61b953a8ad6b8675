#pragma once

#include "base/Lifetime.h"
#include "broadcast/Cancelable.h"
#include "broadcast/ServerInfo.h"
#include "net/HttpSocket.h"
#include "net/RequestPool.h"

#include <QString>

#include <functional>
#include <memory>

namespace tavio {

/// The handle of an account request.
class Handle final : public CancelHandler {
public:
    /// Whether the outcome is still wanted.
    bool take() const { return !get_isCanceled(); }
};

/// The account requests of a central server. Each ends in `onSuccess` or `onError` unless it is cancelled.
class CentralServer : public Owner {
public:
    static constexpr auto RESET_PASSWORD = "reset-password";
    static constexpr auto CHANGE_PASSWORD = "change-password";

    CentralServer(RequestPool& requests, std::shared_ptr<ServerInfo> info);

    std::shared_ptr<Handle> sendResetEmail(const QString& email);

    /// The reset key is the one from the e-mail. One that is unusable is reported before this returns.
    std::shared_ptr<Handle> resetPassword(const QString& resetKey, const QString& newPassword);

    /// Leaves the password in `info` as it is.
    std::shared_ptr<Handle> changePassword(const QString& newPassword);

    std::shared_ptr<ServerInfo> info;
    std::function<void()> onSuccess;
    std::function<void(const QString&)> onError;

private:
    std::shared_ptr<Handle> send(std::unique_ptr<HttpSocket> client, const QString& path,
                                 const QString& refusalText);
    std::shared_ptr<Handle> sendPassword(const QString& path);
    std::shared_ptr<Handle> fail(const QString& text) const;
    void dispatchSuccess() const;
    void dispatchError(const QString& text) const;

    RequestPool& _requests;
};

} // namespace tavio
