#include "core/store/AccountRecord.h"

#include "core/store/Fields.h"

#include <QCborArray>

#include <array>
#include <utility>

namespace tavio {

namespace {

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

DropboxAccount readAccount(const QCborMap& record)
{
    DropboxAccount account{
        .uid = readText(record["uid"]), .name = readText(record["name"]), .email = readText(record["email"])};
    readTokens(record, account);
    for (const QCborValue upload : record["pending"].toArray()) {
        if (upload["name"].isString() && upload["bytes"].isByteArray())
            account.queue({upload["name"].toString(), upload["bytes"].toByteArray()});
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

void readTokens(const QCborMap& record, DropboxAccount& account)
{
    for (const auto& [key, token] : TOKENS) {
        if (!(account.*token))
            account.*token = readText(record[QLatin1String(key)]);
    }
}

} // namespace tavio
