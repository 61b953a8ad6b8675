/*
 * Tests the desktop side of the app: screen density, launches, window activation, exit and keeping
 * the screen awake. The fixture claims a SingleInstance first and builds the device on it, so a
 * later Launch on the same store path reaches the device through that instance. What the device
 * reports arrives from the event loop, which is why the tests pump events or wait before they
 * look. For the screen saver a private bus daemon stands in for the session's.
 */
#include "platform/LinuxDevice.h"

#include "platform/SingleInstance.h"
#include "support/Launch.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <csignal>
#include <vector>

namespace tavio {
namespace {

class LinuxDeviceTest : public testing::Test, public Owner {
protected:
    LinuxDeviceTest()
    {
        EXPECT_EQ(instance.claim({"app://host"}), SingleInstance::Outcome::RUNNING);
        device->onExit.add(this, [this] { ++exitCount; });
    }

    // The device uses the instance, and the instance a path in home, so they are made in this
    // order and destroyed in the reverse one.
    QTemporaryDir home;
    SingleInstance instance{home.filePath("store")};
    std::unique_ptr<LinuxDevice> device = std::make_unique<LinuxDevice>(instance, 480);
    int exitCount = 0;
};

TEST_F(LinuxDeviceTest, DensityIsTheScreensUnlessThatIsNonsenseOrOverridden)
{
    // For the first case, 1920 pixels over 527 mm (20.75 inches) are 92.5 dots an inch, expected
    // as 93. The third has width and height swapped in millimetres and still gives 481. The cases
    // that expect 96 have no size, an absurd one, a shape unlike that of the pixels, or 160 by 90
    // mm, which is refused although it would give a believable 305.
    const struct {
        QSize pixels;
        QSizeF millimetres;
        double dpi;
    } cases[] = {
        {{1920, 1080}, {527, 296}, 93}, {{1080, 2160}, {57, 114}, 481}, {{1080, 2160}, {114, 57}, 481},
        {{1280, 720}, {203, 115}, 160}, {{1920, 1080}, {0, 0}, 96},     {{1920, 1080}, {16, 9}, 96},
        {{1920, 1080}, {160, 90}, 96},  {{1920, 1080}, {100, 100}, 96}, {{1920, 1080}, {16000, 9000}, 96},
    };
    for (const auto& [pixels, millimetres, dpi] : cases)
        EXPECT_EQ(densityOf(pixels, millimetres), dpi) << testing::PrintToString(millimetres);
    // The density given to the constructor wins over the screen's.
    EXPECT_EQ(device->screenDpi(), 480);
}

TEST_F(LinuxDeviceTest, ItsOwnLaunchInvokesTheAppOnceStarted)
{
    std::vector<QStringList> invocations;
    processEvents();
    device->start();
    // Added after start() on purpose: the launch has to come from the event loop, or this listener
    // would miss it.
    device->onInvoke.add(this, [&](const QStringList& arguments) { invocations.push_back(arguments); });
    processEvents();
    EXPECT_THAT(invocations, testing::ElementsAre(QStringList{"app://host"}));
}

TEST_F(LinuxDeviceTest, ALaterLaunchBringsTheWindowForwardWithOrWithoutAnAddress)
{
    QWindow window;
    QWindow other;
    window.show();
    other.show();
    device->setWindow(window);
    const auto isActive = [](QWindow& which) {
        return waitUntil([&] { return QGuiApplication::focusWindow() == &which; });
    };
    ASSERT_TRUE(isActive(other));
    device->start();
    processEvents();
    EXPECT_EQ(QGuiApplication::focusWindow(), &other) << "The app's own launch is no reason";

    for (const QStringList& arguments : {QStringList{"app://host?not_approved"}, QStringList()}) {
        // Minimized and without focus, the window has to be both restored and activated to pass
        // the checks below.
        window.showMinimized();
        other.requestActivate();
        ASSERT_TRUE(isActive(other));
        EXPECT_EQ(Launch(home.filePath("store"), arguments, "token").outcome(),
                  SingleInstance::Outcome::HANDED_OVER);
        EXPECT_TRUE(isActive(window)) << arguments.value(0).toStdString();
        EXPECT_EQ(window.windowStates(), Qt::WindowNoState);
        EXPECT_TRUE(qEnvironmentVariableIsEmpty("XDG_ACTIVATION_TOKEN")) << "It is spent";
    }
}

TEST_F(LinuxDeviceTest, ExitsOnceFromTheEventLoopAndTakesNoMoreLaunches)
{
    device->start();
    device->quit();
    device->quit();
    // quit() merely asks for the exit. A listener called from inside it would run in the middle of
    // the caller's work.
    EXPECT_EQ(exitCount, 0);
    ASSERT_TRUE(waitUntil([&] { return exitCount > 0; }));
    EXPECT_FALSE(QFileInfo::exists(home.filePath("store.instance/socket")));

    // The signal must still be caught after the exit, since its default action would end the test
    // process, and must not count as a second exit.
    std::raise(SIGTERM);
    processEvents();
    processEvents();
    EXPECT_EQ(exitCount, 1);
}

TEST_F(LinuxDeviceTest, ExitsOnASignalEvenOneFromBeforeTheStart)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        // Assigning alone would build the new device while the old one still lived. This way the
        // two never overlap.
        device.reset();
        device = std::make_unique<LinuxDevice>(instance);
        std::raise(signal);
        processEvents();
        processEvents();

        bool hasExited = false;
        device->onExit.add(this, [&] { hasExited = true; });
        device->start();
        EXPECT_TRUE(waitUntil([&] { return hasExited; })) << signal;
    }
}

TEST_F(LinuxDeviceTest, KeepingAwakeIsSilentWithoutABus)
{
    testing::internal::CaptureStderr();
    device->keepAwake();
    processEvents();
    // Destroyed before the capture ends, so that a complaint from the destructor would count too.
    device.reset();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

class ScreenSaver final : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override
    {
        // Runs the lambda in the thread this object lives in, whichever thread delivers the
        // message, so calls needs no lock.
        QMetaObject::invokeMethod(this, [this, message] { calls.push_back(message); });
        // Marks the message as handled, which keeps Qt from answering with an error. The caller
        // thus gets no reply at all.
        return true;
    }

    std::vector<QDBusMessage> calls;
};

TEST_F(LinuxDeviceTest, InhibitsTheScreenSaverForAsLongAsItLives)
{
    const QString address = "unix:path=" + home.filePath("bus");
    QProcess daemon;
    daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address", "--address=" + address});
    // Reads the former address now, before it is replaced below, and restores it even if an
    // assertion leaves the test early.
    const auto restore = qScopeGuard([&, former = qgetenv("DBUS_SESSION_BUS_ADDRESS")] {
        qputenv("DBUS_SESSION_BUS_ADDRESS", former);
        QDBusConnection::disconnectFromBus("screen saver");
        daemon.terminate();
        daemon.waitForFinished();
    });
    // The daemon prints its address once it is listening, so this also waits until one can
    // connect.
    ASSERT_TRUE(daemon.waitForReadyRead());
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());

    ScreenSaver saver;
    auto bus = QDBusConnection::connectToBus(address, "screen saver");
    ASSERT_TRUE(bus.registerService("org.freedesktop.ScreenSaver"));
    ASSERT_TRUE(bus.registerVirtualObject("/org/freedesktop/ScreenSaver", &saver));

    // This screen saver never answers, so a device that waited would not get on.
    device->keepAwake();
    ASSERT_TRUE(waitUntil([&] { return !saver.calls.empty(); }));
    const QDBusMessage call = saver.calls.front();
    EXPECT_EQ(call.interface() + "." + call.member(), "org.freedesktop.ScreenSaver.Inhibit");
    EXPECT_EQ(call.signature(), "ss");

    // The sender's unique name exists on the bus for as long as its connection does, so its
    // absence shows that the device has hung up.
    const auto isConnected = [&] { return bus.interface()->isServiceRegistered(call.service()).value(); };
    EXPECT_TRUE(isConnected());
    device.reset();
    EXPECT_TRUE(waitUntil([&] { return !isConnected(); }));
}

} // namespace
} // namespace tavio
