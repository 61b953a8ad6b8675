#pragma once

#include "base/Signal.h"
#include "broadcast/ServerInfo.h"

#include <QCborMap>
#include <QCborValue>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace tavio {

class Losses;

/// The saved servers, in the order of the list on screen. Callers edit a listed record in place, and save.
class ServerInfoManager {
public:
    using Record = std::shared_ptr<ServerInfo>;

    Record add(const QString& name, const QString& host, int port = ServerInfo::DEFAULT_PORT,
               const std::optional<QString>& username = std::nullopt,
               const std::optional<QString>& password = std::nullopt, bool isStartup = false);

    /// A new startup server takes the flag from all others.
    Record addInfo(Record info);

    /// Tells whether that very record was listed.
    bool remove(const Record& info);

    /// Null outside the list.
    Record at(int index) const;
    int length() const { return static_cast<int>(infos.size()); }

    bool hasStartup() const { return getStartup() != nullptr; }

    /// The first server with the flag, or null.
    Record getStartup() const;

    /// Whether some server has this host, port and user name.
    bool has(const QString& host, int port, const QString& username) const;
    bool hasInfo(const Record& info) const { return has(info->host, info->port, info->username); }

    /// Whether that very record is listed.
    bool isExisting(const Record& info) const;

    /// Finds or adds the server of this name, host, port and user name, and gives it the password.
    Record get(const QString& name, const QString& host, int port, const QString& username,
               const QString& password);
    Record getInfo(const Record& info);

    QCborMap save() const;

    /// Replaces the list, unless the record is not there. Gives the servers in their stored positions, with
    /// null for an unusable record.
    std::vector<Record> load(const QCborValue& stored, Losses& losses);

    std::vector<Record> infos;

    /// The server to reopen when the app returns from the Dropbox authorisation page, or null.
    Record goto_;

    Signal<ServerInfoManager&> onListChanged;

private:
    /// -1 for a record that is not listed.
    int positionOf(const Record& info) const;
};

} // namespace tavio
