#include "platform/Display.h"

#include <QThreadPool>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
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

/// Qt paints large areas on the threads of its pool, which end when idle and start again when needed, each
/// taking a descriptor for its event loop as it starts: where the process has none to spare, it aborts there.
/// So the pool's threads all start now, before the budget of connections counts what the process holds, and
/// stay. They are as many as the decoder's: each holds a descriptor for the whole run.
void keepPaintingThreads()
{
    constexpr int MAX_THREADS = 4;
    QThreadPool& pool = *QThreadPool::globalInstance();
    pool.setExpiryTimeout(-1);
    pool.setMaxThreadCount(std::min(pool.maxThreadCount(), MAX_THREADS));

    // Each task holds its thread until all have one. Should a thread not start, the others wait for it only a
    // moment, since the pool paints nothing meanwhile.
    struct Gathering {
        std::mutex mutex;
        std::condition_variable allThere;
        int missing;
    };
    const auto gathering = std::make_shared<Gathering>();
    gathering->missing = pool.maxThreadCount();
    for (int thread = pool.maxThreadCount(); thread > 0; --thread) {
        pool.start([gathering] {
            std::unique_lock lock(gathering->mutex);
            if (--gathering->missing == 0)
                gathering->allThere.notify_all();
            gathering->allThere.wait_for(lock, std::chrono::seconds(1),
                                         [&] { return gathering->missing == 0; });
        });
    }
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
    keepPaintingThreads();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    return application;
}

} // namespace tavio
