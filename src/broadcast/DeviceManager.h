#pragma once

#include "broadcast/Camera.h"
#include "broadcast/VMSServer.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace tavio {

/// VMS servers, and their cameras by device id. Of two cameras with one id, the one added later is found.
class DeviceManager {
public:
    using DeviceMap = std::map<QString, std::shared_ptr<Camera>>;

    void add(std::shared_ptr<VMSServer> vms);

    /// Forgets its cameras' ids, even where they lead to a camera of another VMS server.
    void remove(const std::shared_ptr<VMSServer>& vms);
    void clear();

    bool hasDevice(const QString& deviceId) const { return _devices.contains(deviceId); }

    /// Null for an unknown id.
    std::shared_ptr<Camera> getDevice(const QString& deviceId) const;

    const DeviceMap& getDevices() const { return _devices; }

    /// The cameras of the map, in the order of their ids.
    CameraList getCameras() const;

    const std::vector<std::shared_ptr<VMSServer>>& get_servers() const { return _servers; }

private:
    std::vector<std::shared_ptr<VMSServer>> _servers;
    DeviceMap _devices;
};

} // namespace tavio
