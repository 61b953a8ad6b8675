#include "platform/WindowActivation.h"

#include <QWindow>

namespace tavio {

namespace {

constexpr const char* ACTIVATION_TOKEN = "XDG_ACTIVATION_TOKEN";

} // namespace

QString launchActivationToken()
{
    const QString token = qEnvironmentVariable(ACTIVATION_TOKEN);
    return token.isEmpty() ? qEnvironmentVariable("DESKTOP_STARTUP_ID") : token;
}

void bringForward(QWindow& window, const QString& activationToken)
{
    window.setWindowStates(window.windowStates() & ~Qt::WindowMinimized);
    window.raise();
    // Qt's Wayland client takes the token from here as it asks, and no other platform reads it. Nor does
    // anything that the app starts later need one that has been spent.
    if (!activationToken.isEmpty())
        qputenv(ACTIVATION_TOKEN, activationToken.toUtf8());
    window.requestActivate();
    qunsetenv(ACTIVATION_TOKEN);
}

} // namespace tavio
