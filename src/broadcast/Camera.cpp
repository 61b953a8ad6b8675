/*
 * Sends requests to a camera's own server, writes its device id for them, and orders cameras by
 * title.
 */
#include "broadcast/Camera.h"

#include "base/URLHelper.h"

#include <algorithm>
#include <utility>

namespace tavio {

Camera::Camera(QString title, QString deviceId, QString cameraId, VMSIdentity vms)
    : vms(std::move(vms))
    , _title(std::move(title))
    , _deviceId(std::move(deviceId))
    , _cameraId(std::move(cameraId))
{
}

QString Camera::get_urlDeviceId() const
{
    // Device trees give the id encoded as a form value, in part or not at all.
    const QString plain = URLHelper::decodeComponent(QString(_deviceId).replace(u'+', u' '));
    // Decoding first avoids encoding twice: "a%20b", "a+b" and "a b" all give "{a%20b}". Pluses
    // are replaced before that, so "%2B" remains a plus.
    return u'{' + URLHelper::encodeComponent(plain) + u'}';
}

void Camera::send(RequestPool& requests, const QString& path, Watch owner,
                  HttpSocket::DataCallback onReply) const
{
    auto client = vms.server->openClient(requests.get_transport());
    // The handler must be in place before the client is moved into the pool.
    if (onReply)
        client->onData = tiedTo(std::move(owner), std::move(onReply));
    requests.send(std::move(client), path);
}

CameraList sortedByTitle(const CameraList& cameras)
{
    // The index breaks ties, which keeps equal titles in order, and each title is lower-cased just
    // once.
    std::vector<std::pair<QString, std::size_t>> order;
    order.reserve(cameras.size());
    for (const auto& camera : cameras)
        order.emplace_back(camera->get_title().toLower(), order.size());
    std::ranges::sort(order);

    CameraList sorted;
    sorted.reserve(cameras.size());
    for (const auto& [title, index] : order)
        sorted.push_back(cameras[index]);
    return sorted;
}

} // namespace tavio
