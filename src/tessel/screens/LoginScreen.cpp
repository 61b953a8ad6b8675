#include "tessel/screens/LoginScreen.h"

#include "core/Manager.h"
#include "core/context/Mediator.h"

namespace tavio {

LoginScreen::LoginScreen(Stage& stage)
    : LoginScreenBase(stage)
{
}

void LoginScreen::initialize()
{
    Mediator& mediator = get_mediator();
    whenNamed(mediator.onScreenEnter, [this] {
        // A form that was left by the back key has given no answer, and its next one is for someone else.
        _form.renew();
        endSession();
    });
    mediator.login.onLoadSession.add(this, [this] { _logout.finish(); });
    cancelEdit_btn->onPointerClick.add(this, &LoginScreen::onCancelEdit);
    serverEdit_btn->onPointerClick.add(this, &LoginScreen::onEditServer);
    serverErase_btn->onPointerClick.add(this, &LoginScreen::onDeleteServer);
    addServer_btn->onPointerClick.add(this, &LoginScreen::onAddServer);
    settings_btn->onPointerClick.add(this, &LoginScreen::onShowSettings);
    mediator.server.onServerUpdated.add(this, &LoginScreen::populateServerList);
    populateServerList();
}

/// A camera that was being turned gets its stop first: after the logout the server would refuse it.
void LoginScreen::endSession()
{
    Manager& manager = get_mediator().manager;
    if (Session* session = manager.connections.session)
        session->cancelAll();
    _logout.start(manager.commands, [&manager] { manager.connections.disposeCurrent(); });
}

void LoginScreen::set_isEdit(bool isEdit)
{
    loginTitle_menu->set_visible(!isEdit);
    serverEdit_menu->set_visible(isEdit);
}

void LoginScreen::populateServerList()
{
    serverList_container->freeChildren();
    for (const Record& info : get_mediator().manager.servers.infos)
        createServerItem(info);
}

void LoginScreen::createServerItem(const Record& info)
{
    auto& item = add<ServerListItem>(*serverList_container);
    item.set_info(info);
    item.onClick.add(this, &LoginScreen::onServerSelect);
    item.onLongClick.add(this, &LoginScreen::onServerEdit);
    get_mediator().login.onEnableLogin.add(&item, &ServerListItem::enable);
    get_mediator().login.onDisableLogin.add(&item, &ServerListItem::disable);
    add<Widget>(*serverList_container, "HR");
}

void LoginScreen::onServerSelect(const ServerListItem& item)
{
    if (get_isEdit())
        _lastSelected = item.get_info();
    else
        get_mediator().login.onLoadSession.dispatch(item.get_info());
}

void LoginScreen::onServerEdit(const ServerListItem& item)
{
    set_isEdit(true);
    _lastSelected = item.get_info();
}

void LoginScreen::onAddServer()
{
    get_mediator().server.onResetForm.dispatch();
    awaitForm(std::bind_front(&LoginScreen::onNewServer, this));
}

void LoginScreen::onNewServer(const Record& info)
{
    Mediator& mediator = get_mediator();
    if (info && mediator.manager.servers.hasInfo(info)) {
        mediator.onAlertMessage.dispatch("UI_TXT_SERVER_EXISTS", {});
        awaitForm(std::bind_front(&LoginScreen::onNewServer, this));
        return;
    }
    if (info)
        announce(mediator.manager.servers.addInfo(info));
    mediator.onBackScreen.dispatch();
}

void LoginScreen::onEditServer()
{
    if (!_lastSelected)
        return;
    get_mediator().server.onShowServer.dispatch(_lastSelected);
    set_isEdit(false);
    awaitForm(std::bind_front(&LoginScreen::onServerEdited, this, _lastSelected));
}

/// The record changes in place, so it keeps its layouts, its session and its position in the list.
void LoginScreen::onServerEdited(const Record& record, const Record& form)
{
    if (form) {
        record->name = form->name;
        record->host = form->host;
        record->port = form->port;
        record->username = form->username;
        record->password = form->password;
        record->isStartup = form->isStartup;
        announce(record);
    }
    get_mediator().onBackScreen.dispatch();
}

/// Its session goes too, and with it the password and cameras that it holds. The edit bar stays, with nothing
/// selected, so that a second erase takes nothing.
void LoginScreen::onDeleteServer()
{
    Mediator& mediator = get_mediator();
    Manager& manager = mediator.manager;
    const Record erased = std::exchange(_lastSelected, nullptr);
    if (!manager.servers.remove(erased))
        return;
    if (const Session* session = manager.connections.session; session && session->info == erased)
        mediator.view.onKillSession.dispatch();
    manager.connections.erase(erased);
    manager.save();
    populateServerList();
}

void LoginScreen::onShowSettings()
{
    get_mediator().onShowScreen.dispatch(SETTING);
}

void LoginScreen::awaitForm(std::function<void(const Record&)> onDone)
{
    get_mediator().server.onServerDone.addOnce(_form, std::move(onDone));
    get_mediator().onShowScreen.dispatch(SERVER);
}

void LoginScreen::announce(const Record& info)
{
    get_mediator().manager.save();
    get_mediator().server.onServerUpdated.dispatch(info);
}

} // namespace tavio
