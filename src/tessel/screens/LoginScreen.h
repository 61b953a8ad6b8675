#pragma once

#include "core/RequestWait.h"
#include "tessel/screens/LoginScreenBase.h"
#include "tessel/widgets/ServerListItem.h"

namespace tavio {

/// The list of saved servers. A tap connects to one, a long press leads to editing or erasing it.
class LoginScreen final : public LoginScreenBase {
public:
    explicit LoginScreen(Stage& stage);

    bool get_isEdit() const { return serverEdit_menu->get_visible(); }
    void set_isEdit(bool isEdit);

private:
    using Record = std::shared_ptr<ServerInfo>;

    void initialize() override;
    void endSession();

    void populateServerList();
    void createServerItem(const Record& info);
    void onServerSelect(const ServerListItem& item);
    void onServerEdit(const ServerListItem& item);

    void onAddServer();
    void onNewServer(const Record& info);
    void onEditServer();
    void onServerEdited(const Record& record, const Record& form);
    void onDeleteServer();
    void onCancelEdit() { set_isEdit(false); }
    void onShowSettings();

    void awaitForm(std::function<void(const Record&)> onDone);
    void announce(const Record& info);

    /// The record of the row that was selected last. It outlasts the rows, which are rebuilt at every change.
    Record _lastSelected;

    /// Of the add or edit that waits for the form's answer.
    Lifetime _form;

    RequestWait _logout;
};

} // namespace tavio
