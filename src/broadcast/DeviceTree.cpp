#include "broadcast/DeviceTree.h"

#include "base/Json.h"

#include <QJsonArray>
#include <QJsonValue>

#include <utility>

namespace tavio {

namespace {

QString textOf(const QJsonValue& value)
{
    return jsonText(value).value_or(QString());
}

/// What stands between the first "{" and the last "}" after it.
QString deviceIdIn(const QString& cameraUrl)
{
    const qsizetype opening = cameraUrl.indexOf(u'{');
    if (opening < 0)
        return {};
    const qsizetype closing = cameraUrl.lastIndexOf(u'}');
    return cameraUrl.first(closing > opening ? closing : cameraUrl.size()).sliced(opening + 1);
}

std::shared_ptr<VMSServer> readNode(const QJsonValue& node, const std::shared_ptr<const ServerAccess>& server)
{
    const QJsonValue children = node[u"children"];
    if (!children.isArray())
        return nullptr;

    auto vms = std::make_shared<VMSServer>(textOf(node[u"data"]), server);
    for (const QJsonValue child : children.toArray()) {
        const QJsonValue attributes = child[u"attr"];
        const auto url = jsonText(attributes[u"camurl"]);
        if (!url)
            return nullptr;
        vms->add(std::make_shared<Camera>(textOf(child[u"data"]), deviceIdIn(*url),
                                          textOf(attributes[u"camid"]), *vms));
    }
    return vms;
}

} // namespace

bool readDeviceTree(const QByteArray& body, const std::shared_ptr<const ServerAccess>& server,
                    DeviceManager& devices)
{
    const QJsonValue root = parseJson(body).value_or(QJsonValue());
    const QJsonValue nodes = root[u"children"][0][u"children"];
    if (!nodes.isArray())
        return false;

    for (const QJsonValue node : nodes.toArray()) {
        auto vms = readNode(node, server);
        if (!vms)
            return false;
        devices.add(std::move(vms));
    }
    return true;
}

} // namespace tavio
