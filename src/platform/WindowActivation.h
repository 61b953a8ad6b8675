#pragma once

#include <QString>

class QWindow;

namespace tavio {

/// The token with which the desktop lets this launch activate a window, or an empty one: Wayland's activation
/// token, or else the startup notification id, which some launchers give in its place. Read it before Qt
/// connects to the display, which takes the startup notification id away.
QString launchActivationToken();

/// Shows the window again if it is minimised, raises it and asks for it to be the active one, with the token
/// of the launch that wants it, where there is one. The window system has the last word: an X11 window
/// manager may go by the app's last input instead, and a Wayland compositor may refuse without a token.
void bringForward(QWindow& window, const QString& activationToken);

} // namespace tavio
