/*
 * Runs the form for one server. The fill method copies a record into the widgets when onShowServer
 * brings one, or a blank record on onResetForm. Done reads the widgets back into a new ServerInfo
 * and dispatches it on onServerDone, while Cancel dispatches nullptr on the same signal. The
 * record that was shown is left unchanged.
 */
#include "tessel/screens/ServerScreen.h"

#include "core/Manager.h"
#include "core/context/Mediator.h"

#include <algorithm>

namespace tavio {

ServerScreen::ServerScreen(Stage& stage)
    : ServerScreenBase(stage)
{
}

void ServerScreen::initialize()
{
    ServerContext& context = get_mediator().server;
    cancel_btn->onPointerClick.add(this, [&context] { context.onServerDone.dispatch(nullptr); });
    done_btn->onPointerClick.add(this, &ServerScreen::onDone);
    context.onResetForm.add(this, [this] { fill(ServerInfo("", "")); });
    context.onShowServer.add(this, [this](const std::shared_ptr<ServerInfo>& info) { fill(*info); });
    get_mediator().manager.localization.register_(&*startupServer_cb, "UI_CB_SERVER_SET_STARTUP");
}

void ServerScreen::fill(const ServerInfo& info)
{
    serverName_txt->set_text(info.name);
    serverHost_txt->set_text(info.host);
    serverPort_txt->set_text(QString::number(info.port));
    username_txt->set_text(info.username);
    password_txt->set_text(info.password);
    startupServer_cb->set_selected(info.isStartup);
}

void ServerScreen::onDone()
{
    const QString name = serverName_txt->get_text();
    const QString host = serverHost_txt->get_text();
    const QString portText = serverPort_txt->get_text();
    const QString username = username_txt->get_text();
    // The password may be empty, but the other four texts may not: the tap then does nothing and
    // the form stays as it is.
    if (name.isEmpty() || host.isEmpty() || portText.isEmpty() || username.isEmpty())
        return;

    if (const std::optional<int> port = parsePort(portText)) {
        get_mediator().server.onServerDone.dispatch(std::make_shared<ServerInfo>(
            name, host, *port, username, password_txt->get_text(), startupServer_cb->get_selected()));
    } else {
        get_mediator().onToastMessage.dispatch("UI_TXT_PORT_RANGE", {});
    }
}

std::optional<int> parsePort(const QString& text)
{
    const QString digits = text.trimmed();
    bool isInRange = false;
    const int port = digits.toUShort(&isInRange);
    // Both tests are needed. The conversion sets the range, so "65536" fails, as does text of
    // blanks alone. The digit test turns away a sign, as in "+80".
    if (!isInRange || !std::ranges::all_of(digits, [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    return port;
}

} // namespace tavio
