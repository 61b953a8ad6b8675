#pragma once

#include "base/Signal.h"

#include <QStringList>

namespace tavio {

/// The screen that the app runs on, and how the system starts and ends the app.
class Device {
public:
    virtual ~Device() = default;

    /// The screen's density in dots per inch.
    virtual double screenDpi() const = 0;

    /// Keeps the screen on for the rest of the run.
    virtual void keepAwake() = 0;

    /// Asks the system to end the app. `onExit` follows from the event loop.
    virtual void quit() = 0;

    /// The app was launched with these arguments, at its start or again while it runs.
    Signal<QStringList> onInvoke;

    /// The app is about to end. Dispatched once.
    Signal<> onExit;
};

} // namespace tavio
