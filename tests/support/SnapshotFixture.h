#pragma once

#include "demo_server/Pictures.h"
#include "support/AppFixture.h"

namespace tavio {

/// The app, for journeys that take snapshots of a server's one camera.
class SnapshotFixture : public AppFixture {
protected:
    /// Takes a snapshot of the grid's first cell, and gives the name that it ought to get.
    QString takeSnapshot()
    {
        tap("snapshot_btn");
        hand.tap(cell(0));
        const QString name = "Screenshot_Gate_2_" + formatDate(device.clock.date(), "%Y-%m-%d_%H-%M-%S.png");
        letToastsGo();
        return name;
    }

    /// A toast may lie over a button.
    void letToastsGo() { run(4s); }

    /// Whether the bytes are a PNG of the camera's picture, as large as the server sent it.
    testing::AssertionResult isTheFrame(const QByteArray& bytes) const
    {
        const QImage picture = QImage::fromData(bytes, "PNG");
        const QString resolution = server.requests("/live-video-frame.dyn").back().variable("res");
        if (picture.size() != demo::pictureSize(resolution))
            return testing::AssertionFailure() << testing::PrintToString(picture.size());
        if (cameraShownIn(picture, server.cameras()).isEmpty())
            return testing::AssertionFailure() << "it is not the camera's picture";
        return testing::AssertionSuccess();
    }

    DemoServer server{{.cameras = {{.title = "Gate 2", .deviceId = "gate"}}}};
};

} // namespace tavio
