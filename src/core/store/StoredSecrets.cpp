/*
 * Keeps passwords and account tokens sealed, and remembers for each holder the plain secret beside
 * the bytes it is stored as. load opens the sealed values and fills these entries; save compares
 * each current secret with its entry and seals again only after a change or a successful opening.
 * load has to run before the first save, because the bytes of a secret that would not open are
 * known only from its entry.
 */
#include "core/store/StoredSecrets.h"

#include "core/store/AccountRecord.h"

#include <QCborArray>

#include <algorithm>
#include <iterator>

namespace tavio {

StoredSecrets::StoredSecrets(Credentials& credentials)
    : _credentials(credentials)
{
}

void StoredSecrets::load(const QCborMap& stored, const Servers& servers,
                         const std::shared_ptr<DropboxAccount>& account, Losses& losses)
{
    StoredRecord record(stored, losses);
    const QCborArray passwords = readList(record["servers"], losses);
    // The longer list sets the count, so that passwords beyond the last server are noted as lost.
    // Past the end of the passwords, at() gives undefined, which is no loss.
    const qsizetype count = std::max<qsizetype>(passwords.size(), std::ssize(servers));
    for (qsizetype position = 0; position < count; ++position) {
        const QCborValue sealed = passwords.at(position);
        const auto server = position < std::ssize(servers) ? servers[position] : nullptr;
        // A password that no server takes is lost, as is one beside a password in the clear.
        if (server && server->password.isEmpty())
            server->password = QString::fromUtf8(open(server, sealed, losses));
        else
            losses.add(sealed);
    }

    const QCborValue sealed = record["dropbox"];
    if (!account) {
        losses.add(sealed);
        return;
    }
    // All tokens are sealed together as one encoded map, so they open or fail as a whole.
    if (const QByteArray tokens = open(account, sealed, losses); !tokens.isEmpty()) {
        StoredRecord opened(QCborValue::fromCbor(tokens), losses);
        readTokens(opened, *account);
    }
}

SealedSecrets StoredSecrets::save(const Servers& servers, const std::shared_ptr<DropboxAccount>& account)
{
    // The weak pointers keep no holder alive, so entries of destroyed holders are dropped here.
    // Unlike in load, no server in the list may be null.
    std::erase_if(_entries, [](const auto& entry) { return entry.first.expired(); });

    SealedSecrets result;
    QCborArray passwords;
    for (const auto& server : servers)
        passwords.append(seal(server, server->password.toUtf8(), result));

    const QCborMap tokens = account ? writeTokens(*account) : QCborMap();
    // No tokens must give empty bytes and not an encoded empty map, since seal takes only empty
    // bytes as nothing to seal.
    const QCborValue dropbox =
        seal(account, tokens.isEmpty() ? QByteArray() : tokens.toCborValue().toCbor(), result);
    result.stored = {{"servers", passwords}, {"dropbox", dropbox}};
    return result;
}

QByteArray StoredSecrets::open(const Holder& holder, const QCborValue& stored, Losses& losses)
{
    if (!stored.isByteArray())
        losses.add(stored);
    const QByteArray sealed = stored.toByteArray();
    auto secret = _credentials.open(sealed);
    // A secret that did not open is entered as empty beside its old bytes. While the holder's
    // secret stays empty, seal finds no change and returns those bytes.
    _entries[holder] = {
        .secret = secret.value_or(QByteArray()), .sealed = sealed, .mustReseal = secret.has_value()};
    return secret.value_or(QByteArray());
}

QCborValue StoredSecrets::seal(const Holder& holder, const QByteArray& secret, SealedSecrets& result)
{
    Entry& entry = _entries[holder];
    // If a password changes from "a" to "b" and sealing fails, the entry still holds "a" and its
    // bytes: these are stored, the secret is counted as left out, and the next save tries again. A
    // secret changed to empty needs no sealing and is stored as null.
    if (entry.secret != secret || entry.mustReseal) {
        const Sealed sealed = secret.isEmpty() ? Sealed{.bytes = QByteArray()} : _credentials.seal(secret);
        // What only failed to move under the key of this run is still stored as it was, and costs nothing.
        if (sealed.bytes) {
            entry = {secret, *sealed.bytes};
        } else if (entry.secret != secret) {
            if (result.leftOutCount++ == 0)
                result.failure = sealed.failure;
        }
    }
    return entry.sealed.isEmpty() ? QCborValue(nullptr) : QCborValue(entry.sealed);
}

} // namespace tavio
