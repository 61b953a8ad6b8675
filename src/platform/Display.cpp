#include "platform/Display.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tavio {

namespace {

/// Qt knows no way to fail here but a page of advice and an abort.
void exitOnFailure(QtMsgType type, const QMessageLogContext& /*context*/, const QString& /*message*/)
{
    if (type != QtFatalMsg)
        return;
    std::fputs("tavio: Cannot open a display. Check DISPLAY or WAYLAND_DISPLAY.\n", stderr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

std::unique_ptr<QApplication> connectToDisplay()
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    QGuiApplication::setDesktopFileName("tavio");

    // Qt keeps these, and would otherwise take options of its own from the command line.
    static int count = 1;
    static std::string name = "tavio";
    static char* arguments = name.data();

    const QtMessageHandler handler = qInstallMessageHandler(exitOnFailure);
    auto application = std::make_unique<QApplication>(count, &arguments);
    qInstallMessageHandler(handler);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    return application;
}

} // namespace tavio
