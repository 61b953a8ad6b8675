/*
 * Builds a list row whose own text is the server's name, with a column laid over the whole row for
 * two captioned lines, and fills all three texts from a server's record.
 */
#include "tessel/widgets/ServerListItem.h"

#include "toolkit/Props.h"

namespace tavio {

ServerListItemBase::ServerListItemBase(Stage& stage)
    : ListItemBase(stage)
{
    using namespace props;
    // clang-format off
    configure(*this, {
        padding(8, 5), oneLine(),
        child(sublabels, {overlay(), fullSize(), padding(8, 5), align(LEFT, BOTTOM), gap(-1),
            child<HBox>({w(100_pct), align(LEFT, MIDDLE),
                child(login_label, "ServerListItemSub", {localeId("UI_BTN_LOGIN_LABEL")}),
                child(login, "ServerListItemSub", {oneLine()}),
            }),
            child<HBox>({w(100_pct), align(LEFT, MIDDLE),
                child(host_label, "ServerListItemSub", {localeId("UI_TXT_HOST_LABEL")}),
                child(host, "ServerListItemSub", {oneLine()}),
            }),
        }),
    });
    // clang-format on
}

void ServerListItem::set_info(std::shared_ptr<ServerInfo> info)
{
    // The parameter is empty after the move, so the rest reads _info, which must not be null.
    _info = std::move(info);
    set_text(_info->name);
    login->set_text(_info->username);
    // Host alpha with port 80 reads alpha:80.
    host->set_text(_info->host + u':' + QString::number(_info->port));
}

} // namespace tavio
