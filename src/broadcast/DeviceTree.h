#pragma once

#include "broadcast/DeviceManager.h"
#include "broadcast/ServerAccess.h"

#include <QByteArray>

#include <memory>

namespace tavio {

/// Adds the VMS servers of a device-tree reply to `devices`, and tells whether the whole tree could be read.
/// Those read in full before a fault stay.
bool readDeviceTree(const QByteArray& body, const std::shared_ptr<const ServerAccess>& server,
                    DeviceManager& devices);

} // namespace tavio
