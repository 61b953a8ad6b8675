#include "broadcast/ServerInfo.h"

#include <algorithm>
#include <utility>

namespace tavio {

ServerInfo::ServerInfo(QString name, QString host, int port, const std::optional<QString>& username,
                       const std::optional<QString>& password, bool isStartup)
    : name(std::move(name))
    , host(std::move(host))
    , port(port)
    , username(username.value_or(DEFAULT_USERNAME))
    , password(password.value_or(""))
    , isStartup(isStartup)
{
}

QString ServerInfo::get_url() const
{
    return "http://" + host + u':' + QString::number(port);
}

void ServerInfo::addLayout(const QString& layoutName, std::shared_ptr<ViewLayout> layout)
{
    _layouts.push_back({layoutName, std::move(layout)});
}

bool ServerInfo::removeLayout(const std::shared_ptr<ViewLayout>& layout)
{
    const auto entry = std::ranges::find(_layouts, layout, &ViewLayoutData::layout);
    if (entry == _layouts.end())
        return false;
    _layouts.erase(entry);
    return true;
}

bool ServerInfo::hasLayout(const std::shared_ptr<ViewLayout>& layout) const
{
    return std::ranges::find(_layouts, layout, &ViewLayoutData::layout) != _layouts.end();
}

bool ServerInfo::hasLayoutByName(const QString& layoutName) const
{
    return std::ranges::find(_layouts, layoutName, &ViewLayoutData::name) != _layouts.end();
}

} // namespace tavio
