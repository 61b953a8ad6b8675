#include "app/SessionLoader.h"

#include "core/Manager.h"
#include "tessel/screens/Screen.h"

namespace tavio {

namespace {

bool isEmpty(const std::shared_ptr<const ServerList>& servers)
{
    return !servers || servers->empty();
}

bool hasFailed(const SessionEvent& event)
{
    return event.type == SessionEventType::CONNECTION && isEmpty(event.successful);
}

/// The key of the alert that a result calls for, or null.
const char* alertFor(const SessionEvent& event)
{
    switch (event.type) {
    case SessionEventType::CONNECTION:
        if (!isEmpty(event.notAuthorized))
            return "UI_TXT_NOT_AUTHORIZED";
        return event.errors && event.errors->empty() ? nullptr : "UI_TXT_ERROR_CONNECTING_TO";
    case SessionEventType::ERROR:
        return "UI_TXT_ERROR_CONNECTING_TO";
    case SessionEventType::EMPTY:
        return "UI_TXT_NO_SERVERS";
    case SessionEventType::UNAUTHORIZED:
        return "UI_TXT_NOT_AUTHORIZED";
    case SessionEventType::SECURITY:
        return "UI_TXT_SECURITY_ERROR";
    default:
        return nullptr;
    }
}

} // namespace

SessionLoader::SessionLoader(Mediator& mediator)
    : _mediator(mediator)
{
    mediator.login.onLoadSession.add(this, &SessionLoader::load);
    mediator.view.onKillSession.add(this, &SessionLoader::closeToast);

    // Entering the server list ends the session, so no result will come to close its toast.
    mediator.onScreenEnter.add(this, [this](const QString& name) {
        if (name == Screen::LOGIN)
            closeToast();
    });
}

void SessionLoader::load(const std::shared_ptr<ServerInfo>& info)
{
    _mediator.view.onKillSession.dispatch();
    Session& session = _mediator.manager.connections.get(info);
    if (session.get_isConnecting())
        session.cancelAll();

    closeToast();
    _connectionToastHandler = std::make_shared<ToastHandler>();
    _mediator.onHandledToastMessage.dispatch("UI_TXT_CONNECTING_TO", {{"server", info->name}},
                                             _connectionToastHandler);

    session.onDeviceEvent.addOnce(this, [this, &session] {
        _mediator.view.onSession.dispatch(session);
        _mediator.onShowScreen.dispatch(Screen::VIEW);
    });
    session.onServerConnection.add(this, [](const ServerEvent& event) { event.server->loadDevices(); });
    // The first server to succeed uses this up, so the failures of the others raise no alert.
    session.onConnection.addOnce(this, &SessionLoader::onResult);
    _mediator.manager.connections.connectSession(session);
}

void SessionLoader::onResult(const SessionEvent& event)
{
    if (hasFailed(event))
        _mediator.manager.connections.disposeCurrent();
    if (const char* key = alertFor(event))
        _mediator.onAlertMessage.dispatch(key, {{"server", event.session->info->name}});
    if (event.type == SessionEventType::INITIAL)
        event.session->onConnection.add(this, &SessionLoader::onLaterResult);
    closeToast();
}

/// A server that has logged in may still fail to list its cameras, and the session then has none after all.
void SessionLoader::onLaterResult(const SessionEvent& event)
{
    if (hasFailed(event))
        onResult(event);
}

void SessionLoader::closeToast()
{
    if (const auto handler = std::exchange(_connectionToastHandler, nullptr))
        handler->close();
}

} // namespace tavio
