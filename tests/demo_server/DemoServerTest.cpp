/*
 * Drives a running DemoServer through Qt's HTTP client and checks its sessions, PTZ, archive
 * steps, faults and digest login, then checks the drawn pictures without a server. The fixture
 * logs in while it is built, so its tests begin with the session cookie in the shared network
 * manager. One manual clock gives the server its time and the tests their expected times, so a
 * picture can be drawn again and compared exactly. send() starts a request, finished() awaits it,
 * and get() joins the two for the fixture's own server.
 */
#include "demo_server/DemoServer.h"

#include "demo_server/Pictures.h"
#include "support/ManualClock.h"
#include "support/Testing.h"

#include <QAuthenticator>
#include <QCryptographicHash>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>

namespace tavio {
namespace {

using demo::Fault;
using testing::HasSubstr;

/// Asks through Qt's HTTP client, which keeps the cookie.
class DemoServerTest : public testing::Test {
protected:
    using Exchange = std::unique_ptr<QNetworkReply>;

    // The login passes the password as the hex of its MD5 digest. By now the members are built, so
    // the server can be asked for its address.
    DemoServerTest()
    {
        network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        get("/login.dyn?u=admin&p=" + QCryptographicHash::hash("demo", QCryptographicHash::Md5).toHex());
    }

    Exchange send(const DemoServer& to, const QString& target)
    {
        return Exchange(network.get(QNetworkRequest("http://" + to.address() + target)));
    }

    // Takes ownership of the reply and hands it back. A wait that runs out is recorded as a
    // failure, yet the reply is returned all the same.
    static Exchange finished(Exchange exchange)
    {
        EXPECT_TRUE(waitUntil([&] { return exchange->isFinished(); }));
        return exchange;
    }

    Exchange get(const QString& target) { return finished(send(server, target)); }

    // Bytes that are no image give a null QImage, so a refusal does not pass for a picture.
    QImage livePicture()
    {
        return QImage::fromData(get("/live-video-frame.dyn?device={demo-cam-1}&res=CIF")->readAll());
    }

    ManualClock clock;
    const Date start = clock.date();
    // The server reads its time from the fixture's clock, so clock and start have to be declared
    // before it.
    DemoServer server{
        {.archiveGap = demo::Gap{start - 20min, start - 10min}, .now = [this] { return clock.date(); }}};
    QNetworkAccessManager network;
};

TEST_F(DemoServerTest, ACookieOutlivesARestartButNotALogout)
{
    server.stop();
    ASSERT_TRUE(server.start());
    EXPECT_EQ(livePicture().size(), QSize(352, 288));

    get("/logout.dyn?x=y");
    EXPECT_EQ(server.openSessions(), 0);
    EXPECT_THAT(get("/api-json.dyn?cmd=getdevtree")->readAll().toStdString(), HasSubstr("::Not Authorized"));
}

TEST_F(DemoServerTest, PtzMovesThePictureUntilItIsStopped)
{
    get("/ptz-control.dyn?device={demo-cam-1};command=pan;param=1;extra=-1");
    clock.advance(1s);
    get("/ptz-control.dyn?device={demo-cam-1};command=stop;param=-1;extra=-1");
    const demo::Aim aim = server.ptzHead("Parking Lot").aimAt(clock.date());
    // The clock moves on after the stop, so a head that still turned would no longer match the aim
    // taken a second ago.
    clock.advance(1s);

    const auto expected = [&](demo::Aim at) {
        return QImage::fromData(
            demo::encodeJpeg(drawPicture(server.cameras()[0], {352, 288}, clock.date(), at)));
    };
    // Both sides go through the JPEG encoder, because its losses would otherwise make equal
    // pictures differ.
    EXPECT_GT(aim.pan, 0);
    EXPECT_EQ(livePicture(), expected(aim));
    EXPECT_NE(livePicture(), expected({}));
}

TEST_F(DemoServerTest, FrameStepsCrossTheGap)
{
    const auto step = [&](const QString& direction, Date from) {
        const auto reply = get(QString("/archive-seek-frame.dyn?device={demo-cam-1}&direction=%1&time=%2")
                                   .arg(direction)
                                   .arg(toMilliseconds(from)));
        return QJsonDocument::fromJson(reply->readAll())["exact_next_frame_time"].toInteger();
    };
    // Frames lie 100 ms apart: from 30 ms past a frame, the next one forward is at 100 ms.
    EXPECT_EQ(step("fw", start - 1min + 30ms), toMilliseconds(start - 1min + 100ms));
    // The gap's start is its first missing frame and its end the first one present again, so a
    // step leads from 100 ms before the start right to the end, and back likewise.
    EXPECT_EQ(step("fw", start - 20min - 100ms), toMilliseconds(start - 10min));
    EXPECT_EQ(step("bw", start - 10min), toMilliseconds(start - 20min - 100ms));
    EXPECT_EQ(step("fw", start + 1h), -1);
}

TEST_F(DemoServerTest, StopsWhileARequestIsHeldBack)
{
    server.holdBack("getdevtree");
    // A socket of its own: Qt's client sends a request again when its connection closes unanswered, and now
    // and then loses it on the way.
    QTcpSocket held;
    held.connectToHost(QHostAddress::LocalHost, server.port());
    // The socket buffers this until the connection stands.
    held.write("GET /api-json.dyn?cmd=getdevtree HTTP/1.1\r\nHost: " + server.address().toLatin1()
               + "\r\n\r\n");
    ASSERT_TRUE(waitUntil([&] { return !server.requests("getdevtree").empty(); }));
    // Holding back one request must not hold up the others.
    EXPECT_FALSE(livePicture().isNull());
    EXPECT_EQ(held.state(), QAbstractSocket::ConnectedState);

    server.stop();
    EXPECT_TRUE(waitUntil([&] { return held.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(held.readAll(), "");
    EXPECT_EQ(server.openConnections(), 0);
}

TEST_F(DemoServerTest, EachFaultSpoilsTheReply)
{
    const QString target = "/api-json.dyn?cmd=getdevtree";
    const QByteArray sound = get(target)->readAll();
    for (const Fault fault : {Fault::SERVER_ERROR, Fault::DROP, Fault::TRUNCATE, Fault::OVERSIZE,
                              Fault::GARBLE, Fault::GARBAGE, Fault::HALVE}) {
        server.misbehave(demo::faultOn("getdevtree", fault));
        EXPECT_NE(get(target)->readAll(), sound) << static_cast<int>(fault);
    }
    server.misbehave({});
    // Equal bytes here show that the reply does not vary by itself, without which the differences
    // above would prove nothing.
    EXPECT_EQ(get(target)->readAll(), sound);
}

TEST_F(DemoServerTest, TheCentralRoleAnswersQtsDigest)
{
    const DemoServer central({.broadcastServers = QStringList{server.address()}});
    QObject::connect(&network, &QNetworkAccessManager::authenticationRequired,
                     [](auto*, QAuthenticator* login) {
                         login->setUser("admin");
                         login->setPassword("demo");
                     });
    EXPECT_THAT(finished(send(central, "/broadcast-servers"))->readAll().toStdString(),
                HasSubstr(server.address().toStdString()));
    // The first request is answered with the challenge, and the second carries the login.
    EXPECT_EQ(central.requests().size(), 2);
}

TEST_F(DemoServerTest, NoTwoClientsShareANonce)
{
    const DemoServer central({.broadcastServers = QStringList()});
    const auto nonce = [&] {
        // Forces a new connection, so that the server sees another client. No login is offered in
        // this test, so the reply that comes back is the challenge itself.
        network.clearConnectionCache();
        const QString challenge =
            finished(send(central, "/broadcast-servers"))->rawHeader("WWW-Authenticate");
        return challenge.section("nonce=", 1);
    };
    EXPECT_NE(nonce(), nonce());
}

TEST(DemoPictures, EachCameraIsToldByItsColour)
{
    const std::vector<DemoCamera> cameras = demoCameras(16);
    for (const DemoCamera& camera : cameras) {
        for (const Date time : {Date(), Date(7s), Date(1'709'644'029s)}) {
            // The small, lossily encoded size makes it hardest to keep sixteen colours apart.
            const QByteArray jpeg =
                demo::encodeJpeg(demo::drawPicture(camera, demo::pictureSize("QCIF"), time));
            EXPECT_EQ(cameraShownIn(QImage::fromData(jpeg), cameras), camera.title);
        }
    }
    QImage blank(100, 100, QImage::Format_RGB32);
    blank.fill(Qt::black);
    EXPECT_EQ(cameraShownIn(blank, cameras), "");
}

} // namespace
} // namespace tavio
