/*
 * Reads arbitrary bytes as a device tree, binds the resulting cameras to a 3 by 2 layout and
 * checks that devices and layout agree.
 */
#include "broadcast/DeviceTree.h"

#include "broadcast/ViewLayout.h"
#include "fuzz/Fuzz.h"

#include <memory>

namespace tavio {

void fuzz(const QByteArray& input)
{
    const auto server = std::make_shared<ServerAccess>();
    server->info = std::make_shared<ServerInfo>("Office", "cam.local");
    DeviceManager devices;
    readDeviceTree(input, server, devices);

    const CameraList cameras = devices.getCameras();
    ViewLayout layout(3, 2);
    layout.bindMissing(cameras);
    // A binding may be empty, which is fine; one that is set must name a known device.
    for (const auto& binding : layout.bindings)
        require(!binding || devices.hasDevice(binding->deviceId), "a bound camera can be found again");
    require(cameras.empty() || layout.has(*cameras.back()), "the camera bound last is in the layout");
}

} // namespace tavio
