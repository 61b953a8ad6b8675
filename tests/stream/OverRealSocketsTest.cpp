/*
 * Runs sessions, camera streams and account requests against demo servers over real sockets, while
 * a manual clock sets the pace of the pictures. A test connects a session, waits for the request
 * pool to go idle, and then opens streams, since a stream takes its camera from the device list
 * that those requests fetch. Frames from every stream gather in one shared list, which is emptied
 * before each step of the clock.
 */
#include "broadcast/CentralServer.h"
#include "broadcast/Session.h"
#include "demo_server/DemoServer.h"
#include "platform/QtNetwork.h"
#include "stream/CameraStream.h"
#include "support/ManualClock.h"
#include "support/Testing.h"

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <set>

namespace tavio {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

std::shared_ptr<ServerInfo> recordOf(const DemoServer& server, const QString& password = "demo")
{
    return std::make_shared<ServerInfo>("Demo", DemoServer::HOST, server.port(), DemoServer::USER, password);
}

/// Only sockets count: the threads of Qt's pool come and go with descriptors of their own.
auto openSocketCount()
{
    std::error_code closedMeanwhile;
    // The empty braces give the end iterator. A descriptor that is closed between being listed and
    // being looked at sets the error code and counts as no socket, where the overload without a
    // code would throw.
    return std::count_if(std::filesystem::directory_iterator("/proc/self/fd"), {},
                         [&](const auto& descriptor) { return descriptor.is_socket(closedMeanwhile); });
}

/// The sockets are real, while the streams go by a manual clock, so that their pace can be counted.
class OverRealSocketsTest : public testing::Test, public Owner {
protected:
    void connectTo(std::shared_ptr<ServerInfo> info)
    {
        session = std::make_unique<Session>(*requests, std::move(info));
        session->onConnection.add(this, [this](const SessionEvent& event) { result = event; });
        // The device list is asked for as soon as a server has connected, so a test only has to
        // wait for the pool to go idle.
        session->onServerConnection.add(this, [](const ServerEvent& event) { event.server->loadDevices(); });
        session->connect();
    }

    void finishRequests()
    {
        // A failed ASSERT leaves only this helper, and the test itself goes on after it.
        ASSERT_TRUE(waitUntil([this] { return requests->isIdle(); }));
    }

    CameraStream& streamOf(const DemoCamera& camera)
    {
        // The vector holds pointers, so the reference that is returned stays valid as more streams
        // are added.
        CameraStream& stream = *streams.emplace_back(std::make_unique<CameraStream>(clock, network));
        stream.set_camera(session->get_devices().getDevice(camera.deviceId));
        // Five frames a second make one picture due every 1000 / 5 = 200 ms, which is the default
        // step of `nextPictures`.
        stream.liveFPSLimit = stream.archiveFPSLimit = 5;
        stream.liveQuality = stream.archiveQuality = CameraStreamQuality::CIFQ;
        stream.onFrame.add(this, [this](const CameraFrame& frame) { frames.push_back(frame); });
        stream.onError.add(this, [](const QString& text) { ADD_FAILURE() << text.toStdString(); });
        stream.start();
        return stream;
    }

    /// Moves the clock on, and waits for the one picture that each stream should then have asked for.
    void nextPictures(Clock::Duration interval = 200ms)
    {
        // Without this, pictures of the step before would count towards this one. The count alone
        // does not tell which stream a frame came from.
        frames.clear();
        clock.advance(interval);
        ASSERT_TRUE(waitUntil([this] { return frames.size() == streams.size(); }));
    }

    DemoServer server;
    ManualClock clock;
    QtNetwork network;
    // Made from the network and clock, so declared after them. The session and streams come later
    // and so are destroyed first. It is a pointer so that a test can also end it early.
    std::unique_ptr<RequestPool> requests = std::make_unique<RequestPool>(Transport{network, clock});
    std::unique_ptr<Session> session;
    std::vector<std::unique_ptr<CameraStream>> streams;
    std::optional<SessionEvent> result;
    std::vector<CameraFrame> frames;
};

TEST_F(OverRealSocketsTest, ASessionLogsInStreamsEveryCameraAndLogsOut)
{
    connectTo(recordOf(server));
    finishRequests();
    ASSERT_THAT(session->get_devices().getDevices(), SizeIs(server.cameras().size()));
    EXPECT_EQ(session->get_servers().at(0)->get_version().get_string(), server.options().version);

    for (const DemoCamera& camera : server.cameras())
        streamOf(camera);
    for (int picture = 0; picture < 5; ++picture)
        nextPictures();
    // The last step left one frame for each stream. As many different cameras as streams means
    // that no two streams showed the same one.
    std::set<QString> camerasShown;
    for (const CameraFrame& frame : frames)
        camerasShown.insert(cameraShownIn(QImage::fromData(frame.data), server.cameras()));
    EXPECT_THAT(camerasShown, SizeIs(streams.size()));

    constexpr double THEN = 1'600'000'000'000;
    for (const auto& stream : streams) {
        stream->set_mode(CameraStreamMode::ARCHIVE);
        stream->set_archiveTime(dateFromMilliseconds(THEN));
        stream->set_isPlaying(true);
    }
    // This step brings the first archive picture of each stream and the loop five more, which
    // makes the 6 per stream expected below.
    nextPictures(2s);
    for (int picture = 0; picture < 5; ++picture)
        nextPictures();
    // Playing has gone on for 2 s + 5 × 200 ms = 3 s of the clock, and the archive time moves
    // along with it.
    EXPECT_EQ(frames.back().time, THEN + 3000);

    // Each stream has fetched 5 live and 6 archive pictures. Had each picture opened a connection
    // of its own, there would be 11 times as many connections as streams.
    std::set<int> connections;
    for (const demo::Request& request : server.requests("-video-frame"))
        connections.insert(request.connection);
    EXPECT_THAT(connections, SizeIs(streams.size()));
    EXPECT_THAT(server.requests("/live-video"), SizeIs(5 * streams.size()));
    EXPECT_THAT(server.requests("/archive-video"), SizeIs(6 * streams.size()));

    session->disconnect();
    session->disable();
    // Logging out takes requests too, so the server's sessions are counted only once these are
    // done.
    finishRequests();
    EXPECT_EQ(server.openSessions(), 0);
}

TEST_F(OverRealSocketsTest, ACentralSessionGoesThroughDigestAndDoesWithoutAServerThatRefuses)
{
    // Expects another password than the one that `recordOf` gives by default, so it turns the
    // session down, while the central server and the other demo server accept it.
    const DemoServer strict({.password = "other"});
    const DemoServer central({.broadcastServers = QStringList{strict.address(), server.address()}});
    connectTo(recordOf(central));
    finishRequests();
    ASSERT_EQ(result.value().type, SessionEventType::CONNECTION);
    // The session's servers keep the order of the central server's list: the strict one is at 0,
    // the willing one at 1.
    EXPECT_THAT(*result->notAuthorized, ElementsAre(session->get_servers().at(0)));
    EXPECT_THAT(*result->successful, ElementsAre(session->get_servers().at(1)));

    CameraStream& stream = streamOf(server.cameras().front());
    nextPictures();
    EXPECT_EQ(cameraShownIn(QImage::fromData(frames.at(0).data), server.cameras()),
              server.cameras().front().title);
    stream.set_mode(CameraStreamMode::ARCHIVE);
    nextPictures(2s);
    EXPECT_EQ(frames.at(0).time, toMilliseconds(stream.get_archiveTime()));

    session->disconnect();
    finishRequests();
    EXPECT_EQ(server.openSessions(), 0);

    // The assignment destroys the former session. `result` still holds that session's event until
    // the new one reports, so the type checked below can only come from the new login.
    connectTo(recordOf(central, "wrong"));
    finishRequests();
    EXPECT_EQ(result->type, SessionEventType::UNAUTHORIZED);
}

TEST_F(OverRealSocketsTest, AccountRequestsPassTheDigestCheck)
{
    const DemoServer central({.broadcastServers = QStringList()});
    CentralServer account(*requests, recordOf(central));
    int successes = 0;
    account.onSuccess = [&] { ++successes; };
    account.sendResetEmail("jo@example.org");
    // Each request is finished before the next is sent, so the three never overlap.
    finishRequests();
    account.resetPassword(QString(96, u'a'), "new");
    finishRequests();
    account.changePassword("newer");
    finishRequests();
    EXPECT_EQ(successes, 3);
}

TEST_F(OverRealSocketsTest, AStreamOutlastsARestartOfItsServer)
{
    connectTo(recordOf(server));
    finishRequests();
    streamOf(server.cameras().front());
    nextPictures();

    // The stream has had a picture by now, so the stop hits it in the middle of its work.
    // `streamOf` turns any stream error into a test failure, so the loss also has to pass without
    // one.
    server.stop();
    ASSERT_TRUE(server.start());
    nextPictures();
}

TEST_F(OverRealSocketsTest, DroppingEverythingInFlightLeavesNoDescriptorOpen)
{
    // Taken while the server already listens, so its own socket is part of the count to which the
    // test must return.
    const auto before = openSocketCount();
    connectTo(recordOf(server));
    finishRequests();

    // With the log emptied and answers held back, the three requests awaited below are the
    // picture, the device list and the new login.
    server.clearRequests();
    server.holdBack("/");
    streamOf(server.cameras().front());
    clock.advance(1s);
    session->get_servers().at(0)->loadDevices();
    session->connect();
    ASSERT_TRUE(waitUntil([this] { return server.requests().size() == 3; }));
    session->disconnect(); // Not even connected yet.

    // The session was built on the request pool, so it goes before the pool. The server answers
    // only after all of them are gone, so a late answer must find nobody, and `frames` stays
    // empty.
    session.reset();
    streams.clear();
    requests.reset();
    server.release();
    EXPECT_TRUE(waitUntil([&] { return openSocketCount() == before; }));
    EXPECT_THAT(frames, SizeIs(0));
}

} // namespace
} // namespace tavio
