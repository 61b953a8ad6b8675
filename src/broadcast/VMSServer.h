#pragma once

#include "broadcast/Camera.h"
#include "broadcast/ServerAccess.h"

#include <QString>

#include <memory>

namespace tavio {

/// A node of a device tree, with its cameras in the tree's order.
class VMSServer : public VMSIdentity {
public:
    VMSServer(QString title, std::shared_ptr<const ServerAccess> server);

    void add(std::shared_ptr<Camera> camera);

    /// Tells whether the camera was listed.
    bool remove(const std::shared_ptr<Camera>& camera);

    CameraList cameras;
};

} // namespace tavio
