#pragma once

#include "broadcast/ServerInfo.h"
#include "core/share/DropboxAccount.h"
#include "core/store/Fields.h"
#include "platform/Credentials.h"

#include <QByteArray>
#include <QCborMap>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tavio {

/// What a save gives to store, and what it had to leave out.
struct SealedSecrets {
    QCborMap stored;

    /// The secrets that could not be sealed. Each is stored as it was before, or not at all.
    int leftOutCount = 0;

    /// Why the first of them could not.
    QString failure;
};

/// The sealed half of the store: under "servers" each password at its server's position, and under "dropbox"
/// the account's tokens.
///
/// A secret that cannot be opened on this run, as with a locked keyring, reads as empty. It is written back
/// as it was, wherever its server moves in the list, until that server is removed or gets a new password.
/// So is one that cannot be sealed, until it can.
class StoredSecrets {
public:
    using Servers = std::vector<std::shared_ptr<ServerInfo>>;

    explicit StoredSecrets(Credentials& credentials);

    /// Fills in the secrets that the records did not hold in the clear. The servers are in their stored
    /// positions, with null for a record that was unusable.
    void load(const QCborMap& stored, const Servers& servers, const std::shared_ptr<DropboxAccount>& account,
              Losses& losses);

    SealedSecrets save(const Servers& servers, const std::shared_ptr<DropboxAccount>& account);

private:
    /// The object that a secret belongs to. Contents would not do: two servers may be alike in all else.
    using Holder = std::weak_ptr<const void>;

    /// What is stored for as long as the holder's secret is this one.
    struct Entry {
        QByteArray secret;
        QByteArray sealed;

        /// What opened is sealed again, under the best key of this run.
        bool mustReseal = false;
    };

    QByteArray open(const Holder& holder, const QCborValue& stored, Losses& losses);
    QCborValue seal(const Holder& holder, const QByteArray& secret, SealedSecrets& result);

    Credentials& _credentials;
    std::map<Holder, Entry, std::owner_less<>> _entries;
};

} // namespace tavio
