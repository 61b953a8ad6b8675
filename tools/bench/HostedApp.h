#pragma once

#include "app/Application.h"
#include "app/SystemServices.h"
#include "bench/Measuring.h"
#include "platform/SingleInstance.h"
#include "toolkit/Stage.h"

namespace tavio::bench {

/// The app inside this process, on the real services and in a real window. It starts at the server list.
class HostedApp final : public QObject {
public:
    HostedApp();

    int paintCount() const { return _paintCount; }

    /// The most that its connections may hold: the open-file limit, less the reserve for the rest.
    std::size_t descriptorBudget() const
    {
        const std::size_t limit = _services.tcp.limit();
        return limit - DescriptorBudget::reserveFor(limit);
    }

    void run(Milliseconds duration);

    // These return when the result has been painted.

    /// Connects to the first server, up to its first picture.
    void connectToServer();
    void openCameraChoice();

    /// Until every login, logout and other request of the core has been answered.
    void runUntilRequestsEnd();

    /// Takes a snapshot of the first cell, and gives the time until its share dialog is painted. Closes the
    /// dialog then.
    Milliseconds takeSnapshot();

    /// Turns the wheel over the camera choice at every display frame. Throws when the list does not move.
    void scrollCameraChoice(Milliseconds duration);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void runUntil(const char* awaited, const std::function<bool()>& condition);
    void runUntilPainted();

    int _paintCount = 0;

    SingleInstance _instance{FileStore::defaultPath()};
    SystemServices _services{_instance};
    Stage _stage{_services.clock};
    Application _application;
};

} // namespace tavio::bench
