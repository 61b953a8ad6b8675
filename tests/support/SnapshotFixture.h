#pragma once

#include "demo_server/Pictures.h"
#include "support/AppFixture.h"
#include "support/HeldDecoder.h"

namespace tavio {

/// The app, for journeys that take snapshots of a server's one camera.
class SnapshotFixture : public AppFixture {
protected:
    SnapshotFixture() { services.decoder = &decoder; }
    ~SnapshotFixture() override { app.reset(); }

    /// Takes a snapshot of the grid's first cell, and gives the name that it ought to get. Returns once the
    /// file has been made, unless the decoder holds it back.
    QString takeSnapshot()
    {
        tap("snapshot_btn");
        hand.tap(cell(0));
        const QString name = "Screenshot_Gate_2_" + formatDate(device.clock.date(), "%Y-%m-%d_%H-%M-%S.png");
        if (!decoder.isHolding())
            awaitFiles();
        letToastsGo();
        return name;
    }

    void awaitFiles()
    {
        EXPECT_TRUE(waitUntil([this] { return decoder.isIdle(); }));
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

    HeldDecoder decoder;
    DemoServer server{{.cameras = {{.title = "Gate 2", .deviceId = "gate"}}}};
};

} // namespace tavio
