#pragma once

#include "broadcast/ViewLayout.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace tavio {

/// A layout that the user saved under a name.
struct ViewLayoutData {
    QString name;
    std::shared_ptr<ViewLayout> layout;
};

/// One entry of the server list. A record, like each of its layouts, is told from others by its identity and
/// not by its contents.
class ServerInfo {
public:
    static constexpr int DEFAULT_PORT = 8080;
    static constexpr auto DEFAULT_USERNAME = "admin";

    ServerInfo(QString name, QString host, int port = DEFAULT_PORT,
               const std::optional<QString>& username = std::nullopt,
               const std::optional<QString>& password = std::nullopt, bool isStartup = false);

    QString get_url() const;

    const std::vector<ViewLayoutData>& get_layouts() const { return _layouts; }

    /// Does not look for duplicates.
    void addLayout(const QString& layoutName, std::shared_ptr<ViewLayout> layout);
    bool removeLayout(const std::shared_ptr<ViewLayout>& layout);
    bool hasLayout(const std::shared_ptr<ViewLayout>& layout) const;
    bool hasLayoutByName(const QString& layoutName) const;

    QString name;
    QString host;
    int port;
    QString username;
    QString password;

    /// Connect to it when the app starts.
    bool isStartup;

    /// The layout last shown, or null.
    std::shared_ptr<ViewLayout> lastLayout;

private:
    std::vector<ViewLayoutData> _layouts;
};

} // namespace tavio
