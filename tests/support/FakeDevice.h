#pragma once

#include "platform/Device.h"

#include <QObject>
#include <QTimer>

#include <utility>

namespace tavio {

/// A device that notes what it is asked. A test invokes the app by dispatching `onInvoke`.
class FakeDevice final : public Device {
public:
    double screenDpi() const override { return dpi; }
    void keepAwake() override { isKeptAwake = true; }

    void quit() override
    {
        if (!std::exchange(hasQuit, true))
            QTimer::singleShot(0, &_context, [this] { onExit.dispatch(); });
    }

    double dpi = 160;
    bool isKeptAwake = false;
    bool hasQuit = false;

private:
    QObject _context;
};

} // namespace tavio
