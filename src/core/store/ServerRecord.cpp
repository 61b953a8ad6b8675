#include "core/store/ServerRecord.h"

#include "broadcast/ViewLayout.h"
#include "core/store/Fields.h"

#include <QCborArray>

#include <optional>
#include <utility>

namespace tavio {

namespace {

// The size of a server's first layout.
constexpr int DEFAULT_WIDTH = 3;
constexpr int DEFAULT_HEIGHT = 2;

// Beyond these, a stored number would have the grid make cells, or a layout make slots, without end.
constexpr int MAX_SIDE = 8;
constexpr int MAX_OFFSET_PAST_END = 1000;

QCborValue writeBinding(const std::optional<ViewBinding>& binding)
{
    if (!binding)
        return nullptr;
    QCborMap record;
    record.insert(QLatin1String("cameraTitle"), binding->cameraTitle);
    record.insert(QLatin1String("deviceId"), binding->deviceId);
    record.insert(QLatin1String("serverTitle"), binding->serverTitle);
    return record;
}

std::optional<ViewBinding> readBinding(const QCborValue& record)
{
    if (!record.isMap())
        return std::nullopt;
    return ViewBinding{record["cameraTitle"].toString(), record["deviceId"].toString(),
                       record["serverTitle"].toString()};
}

QCborValue writeLayout(const std::shared_ptr<ViewLayout>& layout)
{
    if (!layout)
        return nullptr;
    QCborArray bindings;
    for (const auto& binding : layout->bindings)
        bindings.append(writeBinding(binding));
    return QCborMap{{"width", layout->width},
                    {"height", layout->height},
                    {"offset", layout->offset},
                    {"bindings", bindings}};
}

std::shared_ptr<ViewLayout> readLayout(const QCborValue& record)
{
    if (!record.isMap())
        return nullptr;
    auto layout =
        std::make_shared<ViewLayout>(readWholeNumber(record["width"], 1, MAX_SIDE).value_or(DEFAULT_WIDTH),
                                     readWholeNumber(record["height"], 1, MAX_SIDE).value_or(DEFAULT_HEIGHT));
    for (const QCborValue binding : record["bindings"].toArray())
        layout->bindings.push_back(readBinding(binding));
    const int maxOffset = static_cast<int>(layout->bindings.size()) + MAX_OFFSET_PAST_END;
    layout->offset = readWholeNumber(record["offset"], 0, maxOffset).value_or(0);
    return layout;
}

} // namespace

QCborMap writeServer(const ServerInfo& server)
{
    QCborArray layouts;
    for (const auto& [name, layout] : server.get_layouts())
        layouts.append(QCborMap{{"name", name}, {"layout", writeLayout(layout)}});
    return {
        {"name", server.name},
        {"host", server.host},
        {"port", server.port},
        {"username", server.username},
        {"password", nullptr},
        {"isStartup", server.isStartup},
        {"lastLayout", writeLayout(server.lastLayout)},
        {"layouts", layouts},
    };
}

std::shared_ptr<ServerInfo> readServer(const QCborValue& record)
{
    if (!record.isMap())
        return nullptr;
    auto server = std::make_shared<ServerInfo>(
        record["name"].toString(), record["host"].toString(),
        readWholeNumber(record["port"]).value_or(ServerInfo::DEFAULT_PORT), readText(record["username"]),
        readText(record["password"]), record["isStartup"].toBool());
    for (const QCborValue named : record["layouts"].toArray()) {
        if (auto layout = readLayout(named["layout"]))
            server->addLayout(named["name"].toString(), std::move(layout));
    }
    server->lastLayout = readLayout(record["lastLayout"]);
    return server;
}

} // namespace tavio
