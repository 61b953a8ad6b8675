#include "broadcast/DeviceManager.h"

#include <algorithm>
#include <utility>

namespace tavio {

void DeviceManager::add(std::shared_ptr<VMSServer> vms)
{
    for (const auto& camera : vms->cameras)
        _devices.insert_or_assign(camera->get_deviceId(), camera);
    _servers.push_back(std::move(vms));
}

void DeviceManager::remove(const std::shared_ptr<VMSServer>& vms)
{
    for (const auto& camera : vms->cameras)
        _devices.erase(camera->get_deviceId());
    if (const auto found = std::ranges::find(_servers, vms); found != _servers.end())
        _servers.erase(found);
}

void DeviceManager::clear()
{
    _servers.clear();
    _devices.clear();
}

std::shared_ptr<Camera> DeviceManager::getDevice(const QString& deviceId) const
{
    const auto found = _devices.find(deviceId);
    return found == _devices.end() ? nullptr : found->second;
}

CameraList DeviceManager::getCameras() const
{
    CameraList cameras;
    cameras.reserve(_devices.size());
    for (const auto& [deviceId, camera] : _devices)
        cameras.push_back(camera);
    return cameras;
}

} // namespace tavio
