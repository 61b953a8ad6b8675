/*
 * Sets up a private profile folder, connects to the display and runs the measurements, those of
 * the separate program first and those inside this process after. A standard exception ends the
 * run with its message and a failure code.
 */
#include "bench/Inside.h"
#include "bench/Outside.h"
#include "bench/Report.h"
#include "bench/Site.h"
#include "platform/Display.h"

#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>
#include <iostream>
#include <stdexcept>

using namespace tavio::bench;

namespace {

/// For this process and those that it starts: neither the user's store nor the user's keyring.
void isolateIn(const QTemporaryDir& profile)
{
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
        qputenv(variable, profile.path().toLocal8Bit());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // The screen grabs and the xdotool clicks work through X, so Qt must not choose another
    // platform.
    qputenv("QT_QPA_PLATFORM", "xcb");
}

void printLoad()
{
    double load = 0;
    if (getloadavg(&load, 1) == 1)
        printHeading(QString("%1 cores, with a load of %2 at the start")
                         .arg(QThread::idealThreadCount())
                         .arg(format(load)));
}

void measure()
{
    printLoad();
    // Six cameras fill the 3x2 grid. Each measurement writes its own profile before it starts the
    // app, so none depends on the store that the one before it left.
    const Site site(6);
    printHeading(
        "The tavio program in a 1280x720 window, seen from outside (the kernel's counts, the screen)");
    measureStreaming(site);
    measureRest(site);
    measureStart(site);
    measureAnsweringServerList();

    printHeading("The same code and services, seen from inside the benchmark's process");
    measureEventThread(site);
    measureLargeTree();
    measureLongServerList(site);
}

} // namespace

/// Needs an X server of its own with a 1280x720 screen, which scripts/bench gives it.
int main()
{
    try {
        const QTemporaryDir profile;
        if (!profile.isValid())
            throw std::runtime_error("cannot make a temporary folder");
        // Must come before Qt starts and before a program is launched, since both take these
        // variables from the environment.
        isolateIn(profile);
        const auto qt = tavio::connectToDisplay();
        measure();
    } catch (const std::exception& error) {
        std::cerr << "tavio-bench: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
