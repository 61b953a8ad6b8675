/*
 * Checks the streams that the manager keeps for cameras: their user counts, the last frame held in
 * a slot, the limits and qualities, and what remains after repeated logins. Frames come from
 * replies scripted on the fixture's network and arrive when a test advances the clock. A test
 * takes a stream before it expects frames and releases it afterwards, since the number of users
 * decides whether it runs.
 */
#include "core/StreamManager.h"

#include "support/ManagerFixture.h"
#include "support/VideoServerScript.h"

namespace tavio {
namespace {

class StreamManagerTest : public ManagerFixture {
protected:
    StreamManager& streams = manager->streams;
    std::shared_ptr<Camera> gate = makeCamera("Gate");
};

TEST_F(StreamManagerTest, EachCameraObjectHasOneStreamThatRunsWhileItHasUsers)
{
    const CameraStream& stream = streams.take(gate);
    EXPECT_EQ(&streams.take(gate), &stream);
    // A second camera object with the same name gets a stream of its own, so identity and not the
    // name is the key.
    EXPECT_NE(&streams.get(makeCamera("Gate")), &stream);

    streams.release(gate);
    EXPECT_TRUE(stream.get_isRunning());
    streams.release(gate);
    EXPECT_FALSE(stream.get_isRunning());

    // This release comes with no users left and must not leave a debt. Two takes and one release
    // then leave one user; had the count gone to -1, they would end at 0 and stop the stream.
    streams.release(gate);
    streams.take(gate);
    streams.take(gate);
    streams.release(gate);
    EXPECT_TRUE(stream.get_isRunning());
}

TEST_F(StreamManagerTest, AFrameReachesTheCellsThenTheSlotThenThePool)
{
    device.network.serve(ARCHIVE_FRAME_PATH, httpReply(200, "picture", {"X-Br-Archive-Time: 5000"}));
    std::vector<bool> wasRecorded;
    // Notes whether the slot is already filled when a listener runs. The stream's own listener
    // hears the frame first and finds it empty; the manager's listener, although added earlier,
    // hears it second and finds the picture.
    const auto note = [&] { wasRecorded.push_back(streams.hasLastFrame(gate)); };
    streams.onFrame.add(this, note);
    streams.get(gate).onFrame.add(this, note);
    EXPECT_FALSE(streams.hasLastFrameTime(gate));
    EXPECT_EQ(streams.getLastFrameTime(gate), 0);

    streams.get(gate).set_mode(CameraStreamMode::ARCHIVE);
    streams.take(gate);
    device.clock.advance(5s);
    EXPECT_THAT(wasRecorded, testing::ElementsAre(false, true));
    EXPECT_EQ(streams.getLastFrame(gate).value().data, "picture");
    EXPECT_EQ(streams.getLastFrameTime(gate), 5000);
}

TEST_F(StreamManagerTest, LimitsReachEveryStreamAndQualitiesOnlyNewOnes)
{
    using Quality = CameraStreamQuality;
    const auto valuesOf = [](const CameraStream& stream) {
        return std::tuple(stream.liveFPSLimit, stream.archiveFPSLimit, stream.liveQuality,
                          stream.archiveQuality);
    };
    const CameraStream& old = streams.get(gate);
    std::vector<Quality> heard;
    streams.onLiveQuality.add(this, [&](Quality quality) { heard.push_back(quality); });
    // Reads the manager's value instead of the argument. It still finds AUTO, so the signal goes
    // out before the new quality is recorded.
    streams.onArchiveQuality.add(this, [&] { heard.push_back(streams.get_archiveQuality()); });

    streams.setLiveFPSLimit(10);
    streams.setArchiveFPSLimit(5);
    streams.setLiveQuality(Quality::CIF);
    streams.setArchiveQuality(Quality::CIFQ);
    EXPECT_THAT(heard, testing::ElementsAre(Quality::CIF, Quality::AUTO));
    EXPECT_EQ(valuesOf(old), std::tuple(10, 5, Quality::AUTO, Quality::AUTO));
    EXPECT_EQ(valuesOf(streams.get(makeCamera("Yard"))), std::tuple(10, 5, Quality::CIF, Quality::CIFQ));
}

TEST_F(StreamManagerTest, LoggingInAgainAndAgainKeepsOnlyTheSlotsOfCamerasThatCanBeReached)
{
    serveVideoServer(device.network, {"Gate", "Yard"});
    device.network.serve(LIVE_FRAME_PATH, httpReply(200, "picture"));
    const auto info = manager->servers.add("Home", "cam.local");

    std::shared_ptr<Camera> stillInACell;
    for (int login = 0; login < 5; ++login) {
        Session& session = manager->connections.connect(info);
        // Has to be in place before the flush, because the cameras looped over below come from the
        // devices it loads.
        session.onServerConnection.add(this, [](const ServerEvent& event) { event.server->loadDevices(); });
        device.network.flush();
        for (const auto& camera : session.get_devices().getCameras()) {
            streams.take(camera);
            device.clock.advance(1s);
            streams.release(camera);
            // Holding the first camera of the first login keeps that object alive through the four
            // later logins, so its slot has to survive them.
            if (!stillInACell)
                stillInACell = camera;
        }
        manager->connections.disposeCurrent();
    }
    EXPECT_EQ(device.network.openConnectionCount(), 0) << "A stream that nobody watches holds none";
    EXPECT_TRUE(streams.hasLastFrame(stillInACell));
    EXPECT_TRUE(streams.hasLastFrame(manager->connections.session->get_devices().getDevice("Yard")));
}

} // namespace
} // namespace tavio
