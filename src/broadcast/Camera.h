#pragma once

#include "base/Lifetime.h"
#include "broadcast/CameraCapabilities.h"
#include "broadcast/ServerAccess.h"
#include "net/HttpSocket.h"
#include "net/RequestPool.h"

#include <QString>

#include <memory>
#include <vector>

namespace tavio {

/// A VMS server without its cameras: all that a camera knows of it, so that neither keeps the other alive.
struct VMSIdentity {
    QString title;

    /// The video server whose device tree held it.
    std::shared_ptr<const ServerAccess> server;
};

/// A camera of one device tree. The next tree brings new objects for the same device ids.
class Camera {
public:
    Camera(QString title, QString deviceId, QString cameraId, VMSIdentity vms);

    const QString& get_title() const { return _title; }
    const QString& get_deviceId() const { return _deviceId; }
    const QString& get_cameraId() const { return _cameraId; }
    CameraCapabilities& get_capabilities() { return _capabilities; }
    const CameraCapabilities& get_capabilities() const { return _capabilities; }

    /// The device id as the value of a request's `device` variable, braces included.
    QString get_urlDeviceId() const;

    /// Sends one request to the camera's server, with its session cookie. A reply of any status goes to
    /// `onReply` if its owner is still there; a failure goes unreported.
    void send(RequestPool& requests, const QString& path, Watch owner = {},
              HttpSocket::DataCallback onReply = {}) const;

    VMSIdentity vms;

private:
    QString _title;
    QString _deviceId;
    QString _cameraId;
    CameraCapabilities _capabilities;
};

using CameraList = std::vector<std::shared_ptr<Camera>>;

/// Sorts by lower-cased title, character code by character code. Equal titles keep their order.
CameraList sortedByTitle(const CameraList& cameras);

} // namespace tavio
