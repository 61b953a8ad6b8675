#include "core/store/StoredSecrets.h"

#include "core/store/AccountRecord.h"

#include <QCborArray>

#include <iterator>

namespace tavio {

StoredSecrets::StoredSecrets(Credentials& credentials)
    : _credentials(credentials)
{
}

void StoredSecrets::load(const QCborMap& stored, const Servers& servers,
                         const std::shared_ptr<DropboxAccount>& account)
{
    const QCborArray passwords = stored["servers"].toArray();
    for (qsizetype position = 0; position < std::ssize(servers); ++position) {
        const auto& server = servers[position];
        if (server && server->password.isEmpty())
            server->password = QString::fromUtf8(open(server, passwords.at(position)));
    }
    if (account)
        readTokens(QCborValue::fromCbor(open(account, stored["dropbox"])).toMap(), *account);
}

std::optional<QCborMap> StoredSecrets::save(const Servers& servers,
                                            const std::shared_ptr<DropboxAccount>& account)
{
    std::erase_if(_entries, [](const auto& entry) { return entry.first.expired(); });

    QCborArray passwords;
    for (const auto& server : servers) {
        const auto password = seal(server, server->password.toUtf8());
        if (!password)
            return std::nullopt;
        passwords.append(*password);
    }

    const QCborMap tokens = account ? writeTokens(*account) : QCborMap();
    const auto dropbox = seal(account, tokens.isEmpty() ? QByteArray() : tokens.toCborValue().toCbor());
    if (!dropbox)
        return std::nullopt;
    return QCborMap{{"servers", passwords}, {"dropbox", *dropbox}};
}

QByteArray StoredSecrets::open(const Holder& holder, const QCborValue& stored)
{
    const QByteArray sealed = stored.toByteArray();
    // What opens is not remembered, so the next save seals it afresh, under the best key of this run.
    if (auto secret = _credentials.open(sealed))
        return *secret;
    _entries[holder] = {.sealed = sealed};
    return {};
}

std::optional<QCborValue> StoredSecrets::seal(const Holder& holder, const QByteArray& secret)
{
    Entry& entry = _entries[holder];
    if (entry.secret != secret) {
        const auto sealed = secret.isEmpty() ? QByteArray() : _credentials.seal(secret);
        if (!sealed)
            return std::nullopt;
        entry = {secret, *sealed};
    }
    return entry.sealed.isEmpty() ? QCborValue(nullptr) : QCborValue(entry.sealed);
}

} // namespace tavio
