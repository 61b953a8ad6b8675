#pragma once

#include "base/Lifetime.h"
#include "platform/Device.h"
#include "platform/TerminationSignals.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QSizeF>
#include <QWindow>

#include <optional>

namespace tavio {

class SingleInstance;

/// A Linux desktop, under X11 or Wayland. SIGTERM and SIGINT act as `quit`. Ending the event loop after
/// `onExit` is left to the app. A later launch brings the app's window forward, as a phone does when the app
/// is opened again, whether or not it has an address for the app.
class LinuxDevice final : public Device, public Owner {
public:
    /// `dpi` takes the place of the screen's own density.
    explicit LinuxDevice(SingleInstance& instance, std::optional<double> dpi = std::nullopt);
    ~LinuxDevice() override;

    /// Call it when the app listens. Launches and signals wait until then, so that none is lost to an event
    /// loop that runs during the start.
    void start();

    /// The app's window, once it is shown.
    void setWindow(QWindow& window) { _window = &window; }

    double screenDpi() const override;
    void keepAwake() override;
    void quit() override;

private:
    void onHandOver(const QString& activationToken);

    SingleInstance& _instance;
    QPointer<QWindow> _window;
    std::optional<double> _dpi;
    TerminationSignals _termination;
    bool _isKeptAwake = false;
    bool _isQuitting = false;

    /// Ties queued calls to this object.
    QObject _context;
};

/// A screen's dots per inch, or a desktop monitor's usual 96 when the size that it claims cannot be true.
double densityOf(QSize pixels, QSizeF millimetres);

} // namespace tavio
