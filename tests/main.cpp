/*
 * Runs the GoogleTest cases under one QApplication, with the environment pointed at a temporary
 * home that is removed when main returns.
 */
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ctime>

namespace {

/// Keeps every test away from the user's own store, keyring, pictures, display and time zone.
void isolate(const QTemporaryDir& home)
{
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    for (const char* name : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                             "DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION"})
        qunsetenv(name);
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // UTC+1, and UTC+2 from the last Sunday of March to the last of October, whatever the
    // machine's zone.
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    tzset();
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const QTemporaryDir home;
    // Has to come before QApplication, which picks its platform plugin from the environment when
    // it is built.
    isolate(home);
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
