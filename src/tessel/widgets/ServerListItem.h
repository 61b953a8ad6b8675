#pragma once

#include "broadcast/ServerInfo.h"
#include "tessel/controls/ListItem.h"

namespace tavio {

class ServerListItemBase : public ListItemBase {
public:
    explicit ServerListItemBase(Stage& stage);

protected:
    Field<VBox> sublabels{"sublabels"};
    Field<DText> login_label{"login_label"};
    Field<DText> login{"login"};
    Field<DText> host_label{"host_label"};
    Field<DText> host{"host"};
};

/// A row of the server list: the server's name over its user name and its address.
class ServerListItem final : public SignallingRow<ServerListItem, ServerListItemBase> {
public:
    using SignallingRow::SignallingRow;

    const std::shared_ptr<ServerInfo>& get_info() const { return _info; }
    void set_info(std::shared_ptr<ServerInfo> info);

    void enable() { set_inputEnabled(true); }
    void disable() { set_inputEnabled(false); }

private:
    std::shared_ptr<ServerInfo> _info;
};

} // namespace tavio
