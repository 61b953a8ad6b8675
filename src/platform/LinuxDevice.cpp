#include "platform/LinuxDevice.h"

#include "platform/SingleInstance.h"
#include "platform/WindowActivation.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace tavio {

namespace {

constexpr double MILLIMETRES_PER_INCH = 25.4;
constexpr double USUAL_DPI = 96;
constexpr double MIN_DPI = 20;
constexpr double MAX_DPI = 850;

/// How much denser one axis may seem than the other.
constexpr double MAX_SKEW = 1.4;

/// Projectors and television sets give their aspect ratio in place of a size.
constexpr std::array ASPECT_RATIOS{QSizeF(160, 90), QSizeF(160, 100)};

constexpr const char* BUS_CONNECTION = "tavio-keep-awake";

/// A turned screen may report its pixels turned and its size not.
QSizeF lying(QSizeF size)
{
    return size.width() >= size.height() ? size : size.transposed();
}

/// Found here, because libdbus would start a bus of its own where there is none.
std::optional<QString> sessionBusAddress()
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (address.contains("autolaunch:"))
        return std::nullopt;
    if (!address.isEmpty())
        return address;
    const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QFileInfo::exists(folder + "/bus"))
        return std::nullopt;
    return "unix:path=" + QUrl::toPercentEncoding(folder + "/bus", "/", "~");
}

} // namespace

LinuxDevice::LinuxDevice(SingleInstance& instance, std::optional<double> dpi)
    : _instance(instance)
    , _dpi(dpi)
{
    _instance.onHandOver.add(this, &LinuxDevice::onHandOver);
    _instance.onLaunch.add(onInvoke);
    _termination.onCaught.add(this, &LinuxDevice::quit);
}

LinuxDevice::~LinuxDevice()
{
    if (_isKeptAwake)
        QDBusConnection::disconnectFromBus(BUS_CONNECTION);
}

void LinuxDevice::start()
{
    _instance.startAccepting();
    _termination.start();
}

void LinuxDevice::onHandOver(const QString& activationToken)
{
    if (_window)
        bringForward(*_window, activationToken);
}

double LinuxDevice::screenDpi() const
{
    if (_dpi)
        return *_dpi;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? densityOf(screen->size(), screen->physicalSize()) : USUAL_DPI;
}

void LinuxDevice::keepAwake()
{
    const auto address = sessionBusAddress();
    if (!address || std::exchange(_isKeptAwake, true))
        return;

    // The screen saver holds off until this connection closes, so its answer is of no interest.
    auto call = QDBusMessage::createMethodCall("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                                               "org.freedesktop.ScreenSaver", "Inhibit");
    call.setArguments({"Tavio", "Showing cameras"});
    call.setAutoStartService(false);
    QDBusConnection::connectToBus(*address, BUS_CONNECTION).send(call);
}

void LinuxDevice::quit()
{
    if (std::exchange(_isQuitting, true))
        return;
    QTimer::singleShot(0, &_context, [this] {
        _instance.stopAccepting();
        onExit.dispatch();
    });
}

double densityOf(QSize pixels, QSizeF millimetres)
{
    const QSizeF dots = lying(pixels);
    const QSizeF size = lying(millimetres);
    if (size.isEmpty() || std::ranges::count(ASPECT_RATIOS, size) > 0)
        return USUAL_DPI;

    const double across = dots.width() / size.width() * MILLIMETRES_PER_INCH;
    const double down = dots.height() / size.height() * MILLIMETRES_PER_INCH;
    const auto [low, high] = std::minmax(across, down);
    const bool isPlausible = low >= MIN_DPI && high <= MAX_DPI && high <= low * MAX_SKEW;

    // Sizes come in whole millimetres, which would leave a 160 dpi screen just short of its class.
    return isPlausible ? std::round((across + down) / 2) : USUAL_DPI;
}

} // namespace tavio
