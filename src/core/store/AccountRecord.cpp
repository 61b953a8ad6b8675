/*
 * Converts a Dropbox account to and from its stored map, with the tokens handled apart from the
 * rest. writeAccount puts null under each token key, while writeTokens gives the values for a
 * record of their own. Both kinds of record are read back through readTokens, where a token that
 * is already set wins.
 */
#include "core/store/AccountRecord.h"

#include "core/store/Fields.h"

#include <QCborArray>

#include <array>
#include <utility>

namespace tavio {

namespace {

// One table pairs each key with its member, so that writing nulls, writing values and reading
// cover the same tokens.
constexpr std::array TOKENS{
    std::pair{"requestKey", &DropboxAccount::requestKey},
    std::pair{"requestSecret", &DropboxAccount::requestSecret},
    std::pair{"accessKey", &DropboxAccount::accessKey},
    std::pair{"accessSecret", &DropboxAccount::accessSecret},
};

} // namespace

QCborMap writeAccount(const DropboxAccount& account)
{
    QCborArray pending;
    for (const auto& [name, bytes] : account.pending)
        pending.append(QCborMap{{"name", name}, {"bytes", bytes}});

    QCborMap record{{"uid", writeText(account.uid)},
                    {"name", writeText(account.name)},
                    {"email", writeText(account.email)},
                    {"pending", pending}};
    for (const auto& [key, token] : TOKENS)
        record.insert(QLatin1String(key), nullptr);
    return record;
}

DropboxAccount readAccount(const QCborValue& stored, Losses& losses)
{
    StoredRecord record(stored, losses);
    DropboxAccount account{.uid = readText(record["uid"], losses),
                           .name = readText(record["name"], losses),
                           .email = readText(record["email"], losses)};
    readTokens(record, account);
    for (const QCborValue upload : readList(record["pending"], losses)) {
        StoredRecord pending(upload, losses);
        const QCborValue name = pending["name"];
        const QCborValue bytes = pending["bytes"];
        // Both parts must have the right type, or the whole upload counts as lost; the rest of the
        // list is still read.
        if (name.isString() && bytes.isByteArray())
            account.queue({name.toString(), bytes.toByteArray()});
        else
            losses.add(upload);
    }
    return account;
}

QCborMap writeTokens(const DropboxAccount& account)
{
    QCborMap record;
    for (const auto& [key, token] : TOKENS) {
        if (account.*token)
            record.insert(QLatin1String(key), writeText(account.*token));
    }
    return record;
}

void readTokens(StoredRecord& record, DropboxAccount& account)
{
    for (const auto& [key, token] : TOKENS) {
        const QCborValue stored = record[key];
        // The stored token gives way to one already set and is noted as lost. The nulls from
        // writeAccount hold nothing, so they cause no loss.
        if (account.*token)
            record.losses.add(stored);
        else
            account.*token = readText(stored, record.losses);
    }
}

} // namespace tavio
