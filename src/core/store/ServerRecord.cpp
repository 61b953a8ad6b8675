/*
 * Converts a server and its grid layouts to and from CBOR maps. Writing nests bindings in layouts
 * and layouts in the server; reading walks down the same nesting and puts defaults in place of
 * fields that are missing or unusable. Sides and offsets are limited on the way in, and one Losses
 * object is handed through all levels to collect what was not taken.
 */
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
    // An empty cell is written as null instead of being skipped, so that the bindings after it
    // keep their positions.
    if (!binding)
        return nullptr;
    QCborMap record;
    record.insert(QLatin1String("cameraTitle"), binding->cameraTitle);
    record.insert(QLatin1String("deviceId"), binding->deviceId);
    record.insert(QLatin1String("serverTitle"), binding->serverTitle);
    return record;
}

/// None, as a cell without a camera, for what is no binding.
std::optional<ViewBinding> readBinding(const QCborValue& stored, Losses& losses)
{
    StoredRecord record(stored, losses);
    if (!record.isMap())
        return std::nullopt;
    // A map that lacks one of the texts is still a binding, with an empty string in that place.
    const auto text = [&](const char* key) { return readText(record[key], losses).value_or(QString()); };
    return ViewBinding{text("cameraTitle"), text("deviceId"), text("serverTitle")};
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

std::shared_ptr<ViewLayout> readLayout(const QCborValue& stored, Losses& losses)
{
    StoredRecord record(stored, losses);
    if (!record.isMap())
        return nullptr;
    // A side outside 1 to MAX_SIDE is replaced, not clamped: a stored width of 9 becomes 3.
    const auto side = [&](const char* key, int fallback) {
        return readWholeNumber(record[key], losses, 1, MAX_SIDE).value_or(fallback);
    };
    auto layout = std::make_shared<ViewLayout>(side("width", DEFAULT_WIDTH), side("height", DEFAULT_HEIGHT));
    // Each item adds one entry, even an unreadable one, so later bindings do not shift.
    for (const QCborValue binding : readList(record["bindings"], losses))
        layout->bindings.push_back(readBinding(binding, losses));
    // The limit depends on the number of bindings, so they have to be read first. With six of them
    // the highest offset taken is 1006; 1007 is noted as lost and becomes 0.
    const int maxOffset = static_cast<int>(layout->bindings.size()) + MAX_OFFSET_PAST_END;
    layout->offset = readWholeNumber(record["offset"], losses, 0, maxOffset).value_or(0);
    return layout;
}

void readLayouts(const QCborValue& stored, ServerInfo& server, Losses& losses)
{
    for (const QCborValue named : readList(stored, losses)) {
        StoredRecord record(named, losses);
        const QString name = readText(record["name"], losses).value_or(QString());
        if (auto layout = readLayout(record["layout"], losses))
            server.addLayout(name, std::move(layout));
        else if (record.isMap())
            losses.add(named);
    }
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

std::shared_ptr<ServerInfo> readServer(const QCborValue& stored, Losses& losses)
{
    StoredRecord record(stored, losses);
    // Only a value that is no map gives null; an empty map still makes a server, built from the
    // defaults below.
    if (!record.isMap())
        return nullptr;
    auto server = std::make_shared<ServerInfo>(
        readText(record["name"], losses).value_or(QString()),
        readText(record["host"], losses).value_or(QString()),
        readWholeNumber(record["port"], losses).value_or(ServerInfo::DEFAULT_PORT),
        readText(record["username"], losses), readText(record["password"], losses),
        readBoolean(record["isStartup"], losses).value_or(false));
    readLayouts(record["layouts"], *server, losses);
    // The last layout becomes an object of its own, even if it was the same object as a named
    // layout when it was written.
    server->lastLayout = readLayout(record["lastLayout"], losses);
    return server;
}

} // namespace tavio
