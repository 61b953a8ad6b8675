#pragma once

#include "broadcast/ServerInfo.h"
#include "core/store/Fields.h"

#include <QCborMap>
#include <QCborValue>

#include <memory>

namespace tavio {

/// A server with its layouts. Leaves the password null: that is for StoredSecrets to keep.
QCborMap writeServer(const ServerInfo& server);

/// Null for what is no record at all. Takes the password that an older store holds in the clear.
std::shared_ptr<ServerInfo> readServer(const QCborValue& stored, Losses& losses);

} // namespace tavio
