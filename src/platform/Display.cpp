#include "platform/Display.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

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

    // Qt reads the system's font configuration at the first text shown, and that is most of what the first
    // screen costs. It is read meanwhile, while Qt connects to the display, which needs no fonts.
    const std::jthread fonts(FcInit);

    const QtMessageHandler handler = qInstallMessageHandler(exitOnFailure);
    auto application = std::make_unique<QApplication>(count, &arguments);
    qInstallMessageHandler(handler);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    return application;
}

} // namespace tavio
