/*
 * Keeps the list of saved servers and converts it to and from stored records. `remove`,
 * `isExisting` and `positionOf` look for the very record, while `has` and `get` compare field
 * values. `addInfo`, `remove` and `load` dispatch `onListChanged` once the list is updated. In the
 * store, `goto_` is a position in the list.
 */
#include "core/ServerInfoManager.h"

#include "core/store/Fields.h"
#include "core/store/ServerRecord.h"

#include <QCborArray>

#include <algorithm>

namespace tavio {

namespace {

bool isSameLogin(const ServerInfo& info, const QString& host, int port, const QString& username)
{
    return info.host == host && info.port == port && info.username == username;
}

} // namespace

ServerInfoManager::Record ServerInfoManager::add(const QString& name, const QString& host, int port,
                                                 const std::optional<QString>& username,
                                                 const std::optional<QString>& password, bool isStartup)
{
    return addInfo(std::make_shared<ServerInfo>(name, host, port, username, password, isStartup));
}

ServerInfoManager::Record ServerInfoManager::addInfo(Record info)
{
    // The flag is taken from the others before the new record is listed, as the loop would
    // otherwise clear it there too.
    if (info->isStartup) {
        for (const Record& listed : infos)
            listed->isStartup = false;
    }
    infos.push_back(info);
    onListChanged.dispatch(*this);
    return info;
}

bool ServerInfoManager::remove(const Record& info)
{
    const int position = positionOf(info);
    if (position < 0)
        return false;
    infos.erase(infos.begin() + position);
    onListChanged.dispatch(*this);
    return true;
}

ServerInfoManager::Record ServerInfoManager::at(int index) const
{
    return index >= 0 && index < length() ? infos[index] : nullptr;
}

ServerInfoManager::Record ServerInfoManager::getStartup() const
{
    const auto found = std::ranges::find_if(infos, &ServerInfo::isStartup);
    return found == infos.end() ? nullptr : *found;
}

bool ServerInfoManager::has(const QString& host, int port, const QString& username) const
{
    return std::ranges::any_of(infos,
                               [&](const Record& info) { return isSameLogin(*info, host, port, username); });
}

bool ServerInfoManager::isExisting(const Record& info) const
{
    return positionOf(info) >= 0;
}

ServerInfoManager::Record ServerInfoManager::get(const QString& name, const QString& host, int port,
                                                 const QString& username, const QString& password)
{
    // A match only gets the password, in place and without `onListChanged`. The name counts too,
    // so the same login under another name adds a second server.
    for (const Record& info : infos) {
        if (info->name == name && isSameLogin(*info, host, port, username)) {
            info->password = password;
            return info;
        }
    }
    return add(name, host, port, username, password);
}

ServerInfoManager::Record ServerInfoManager::getInfo(const Record& info)
{
    return get(info->name, info->host, info->port, info->username, info->password);
}

QCborMap ServerInfoManager::save() const
{
    QCborArray records;
    for (const Record& info : infos)
        records.append(writeServer(*info));
    // A `goto_` that is no longer listed is written as -1, an unset one as null.
    return {{"goto", goto_ ? QCborValue(positionOf(goto_)) : QCborValue(nullptr)}, {"infos", records}};
}

std::vector<ServerInfoManager::Record> ServerInfoManager::load(const QCborValue& stored, Losses& losses)
{
    StoredRecord record(stored, losses);
    // Returns before anything is assigned, so the list and `goto_` stay as they were and no change
    // is dispatched.
    if (!record.isMap())
        return {};
    std::vector<Record> servers;
    for (const QCborValue server : readList(record["infos"], losses))
        servers.push_back(readServer(server, losses));

    // `servers` keeps its nulls because stored positions count the unusable records too; only the
    // list drops them. With A, an unusable record and C stored, position 2 is C in `servers`, but
    // lies outside `infos`, which holds just A and C.
    infos = servers;
    std::erase(infos, nullptr);
    // A position outside the list, as of a server that was removed, is none.
    const int position = readWholeNumber(record["goto"], losses).value_or(-1);
    // The position of an unusable record gives null as well.
    goto_ = position >= 0 && position < std::ssize(servers) ? servers[position] : nullptr;
    // Dispatched last, so that listeners find both the new list and the new `goto_`.
    onListChanged.dispatch(*this);
    return servers;
}

int ServerInfoManager::positionOf(const Record& info) const
{
    // Shared pointers compare by address, so an equal copy of a listed record gives -1.
    const auto found = std::ranges::find(infos, info);
    return found == infos.end() ? -1 : static_cast<int>(found - infos.begin());
}

} // namespace tavio
