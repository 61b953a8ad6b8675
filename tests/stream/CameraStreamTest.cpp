/*
 * Checks the request cycle of a camera stream against a manual clock and a scripted network, so
 * that each request can be pinned to its millisecond. Time stands still until a test advances it,
 * and timers and replies run within that step. Live and playing streams ask again and again at
 * their frame rate, while a paused archive asks for a single still once a seek has settled.
 * Failures slow the cycle down, and silence makes the stream ask again beside the request that
 * waits. What the stream reports is gathered in one list of events, so tests can check its order
 * too.
 */
#include "stream/CameraStream.h"

#include "support/Testing.h"
#include "support/VideoServerScript.h"

#include <cmath>
#include <random>

namespace tavio {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using enum CameraStreamMode;

const QByteArray JPEG = "\xFF\xD8\xFF picture";
const QByteArray PICTURE = httpReply(200, JPEG);

Date at(std::int64_t milliseconds)
{
    return Date(std::chrono::milliseconds(milliseconds));
}

// The clock comes first among the members because the network and the stream are built on it, and
// the stream last, so that it is destroyed before both.
class CameraStreamTest : public testing::Test, public Owner {
protected:
    CameraStreamTest()
    {
        stream->set_camera(camera);
        // Ten pictures a second put 100 ms between requests, from which most of the moments
        // expected below follow.
        stream->liveFPSLimit = stream->archiveFPSLimit = 10;
        stream->onFrame.add(this, [this](const CameraFrame& frame) {
            lastFrame = frame;
            events.append("frame");
        });
        stream->onFrameTime.add(this, [this](double time) { events.append(QString::number(time)); });
        stream->onError.add(this, [this](const QString& text) { events.append(text); });
        stream->onNoArchive.add(this, [this] { events.append("no archive"); });
    }

    /// The requests since the last call, each as its moment in milliseconds and what it asks for.
    QStringList newRequests()
    {
        QStringList list;
        // The position is kept between calls, so each call lists only what is new. An archive
        // request is reduced to the last part of its path, which gives entries such as "2900 still
        // time=7000".
        for (; requestsSeen < network.requests().size(); ++requestsSeen) {
            const auto& request = network.requests()[requestsSeen];
            const QString kind = request.path.contains("still=yes") ? "still " : "";
            const QString position =
                request.path.startsWith(LIVE_FRAME_PATH) ? "live" : request.path.section(u'&', -1);
            list.append(QString::number((request.time - beginning) / 1ms) + u' ' + kind + position);
        }
        return list;
    }

    void startInArchive()
    {
        // The stream starts live and is moved into the archive before time passes, so no live
        // request goes out. The seek to 5000 then starts its settling wait at moment 0.
        stream->start();
        stream->set_mode(ARCHIVE);
        stream->set_archiveTime(at(5000));
    }

    /// Answers a live request, which comes within a second.
    void answer(const QByteArray& reply)
    {
        clock.advance(1s);
        network.answer("/", reply);
    }

    ManualClock clock;
    const Clock::TimePoint beginning = clock.now();
    ScriptedNetwork network{clock};
    std::shared_ptr<Camera> camera = makeCamera("Gate", "1+2");
    std::unique_ptr<CameraStream> stream = std::make_unique<CameraStream>(clock, network);
    CameraFrame lastFrame;
    QStringList events;
    std::size_t requestsSeen = 0;
};

TEST_F(CameraStreamTest, BuildsItsRequests)
{
    // The camera's id is 1+2, and its plus has to go out as an encoded space.
    const QString head =
        "-video-frame.dyn?device={1%202}&ts=" + QString::number(toMilliseconds(clock.date()));
    stream->liveQuality = CameraStreamQuality::AUTO;
    stream->archiveQuality = CameraStreamQualityMap::create("4CIF").value();
    EXPECT_EQ(stream->setupRequest(), "/live" + head + "&res=Auto");

    stream->set_mode(ARCHIVE);
    stream->set_archiveTime(at(1'700'000'000'000));
    EXPECT_EQ(stream->setupRequest(), "/archive" + head + "&res=4CIF&time=1700000000000");
    EXPECT_EQ(stream->setupArchiveStillRequest(),
              "/archive" + head + "&still=yes&res=4CIF&time=1700000000000");
    EXPECT_EQ(stream->setupArchiveResetRequest(), "/archive" + head + "&time=-1");

    // An exact time takes the place of the ordinary one and keeps its fraction, here half a
    // millisecond.
    stream->setArchiveExactTime(1.7e12 + 0.5);
    EXPECT_EQ(stream->setupArchiveStillRequest(),
              "/archive" + head + "&still=yes&res=4CIF&exact_time=1700000000000.5");
}

TEST_F(CameraStreamTest, SpacesRequestsFromStartToStartAndWaitsForASlowReply)
{
    stream->start();
    clock.advance(140ms);
    network.answer("/", PICTURE);
    clock.advance(1s);
    network.answer("/", PICTURE);

    // The first reply takes 40 ms, yet the next request goes out at 200 and not at 240. The second
    // reply comes at 1140, long after its successor was due, so that one follows at once.
    EXPECT_THAT(newRequests(), ElementsAre("100 live", "200 live", "1140 live"));
    EXPECT_THAT(network.connections(), SizeIs(1));
    EXPECT_EQ(network.lastRequest().header("Cookie"), "WSID=cookie");
}

TEST_F(CameraStreamTest, KeepsItsRateWhenTimersRunLate)
{
    struct LateClock final : Clock {
        explicit LateClock(Clock& real)
            : real(real)
        {
        }

        TimePoint now() const override { return real.now(); }
        Date date() const override { return real.date(); }
        void after(Watch owner, std::chrono::milliseconds delay, std::function<void()> callback) override
        {
            // Each timer runs 5 ms late. If that added up, the spacing would grow from 33.3 to
            // 38.3 ms and only about 261 requests would fit. To reach 300, the pace has to be
            // counted from when a request was due and not from when it went out.
            real.after(std::move(owner), delay + 5ms, std::move(callback));
        }

        Clock& real;
    } lateClock(clock);

    CameraStream lateStream(lateClock, network);
    lateStream.set_camera(camera);
    lateStream.liveFPSLimit = 30;
    network.serve("/", PICTURE);
    lateStream.start();
    clock.advance(10'010ms);
    EXPECT_THAT(newRequests(), SizeIs(300));
}

/// A timer for each picture would pile up for as long as it waits, thousands of them in a grid.
TEST_F(CameraStreamTest, HoldsAFewTimersHoweverManyPicturesCome)
{
    network.serve("/", PICTURE);
    stream->liveFPSLimit = 30;
    stream->start();
    clock.advance(30s);
    // By now about 900 pictures have come, so the bound shows that the timers do not grow with
    // them.
    EXPECT_LE(clock.pendingTimers(), 4U);
}

TEST_F(CameraStreamTest, RetriesABadReplyAfterHalfASecondButNoSoonerThanItsPace)
{
    network.serve("/", unavailablePage());
    stream->start();
    clock.advance(700ms);
    // The second failure came at 600, and its retry would be due at 1100. The new limit asks for 2
    // s between requests and holds for that retry too, which moves it to 2600.
    stream->liveFPSLimit = 0.5;
    clock.advance(4s);
    EXPECT_THAT(newRequests(), ElementsAre("100 live", "600 live", "2600 live", "4600 live"));
}

TEST_F(CameraStreamTest, ReportsEveryBadReplyFromTheThirdInARow)
{
    stream->start();
    for (const QByteArray& reply : {unavailablePage(), notAuthorizedPage(), httpReply(500, JPEG),
                                    unavailablePage(200), httpReply(404, "Not found"), httpReply(302)})
        answer(reply);
    // The third reply has status 500 but a picture in it, so it counts as a frame and ends the row
    // of failures. The next three are bad again, and only the last of them is reported.
    EXPECT_THAT(events, ElementsAre("frame", "Gate : Stream Error"));

    answer(notAuthorizedPage(401));
    answer(httpReply(200, "some other format"));
    // The fourth bad reply in the row is reported as well. A reply with status 200 in an unknown
    // format is handed on as a frame, since judging it is left to the decoder.
    EXPECT_THAT(events.sliced(2), ElementsAre("Gate : Stream Error", "frame"));
}

TEST_F(CameraStreamTest, ReconnectsAfterAnErrorOrARefusalAtTwiceItsSpacingEachTime)
{
    stream->start();
    clock.advance(100ms);
    network.lastRequest().connection.fail("Link down");
    clock.advance(200ms);
    network.lastRequest().connection.forbid();
    clock.advance(400ms);
    // The first failure doubles the 100 ms to 200 and the second doubles that to 400, hence 300
    // and 700.
    EXPECT_THAT(newRequests(), ElementsAre("100 live", "300 live", "700 live"));
    EXPECT_THAT(events, ElementsAre("Link down", "Security Error"));
}

/// Six failing cells at 30 pictures a second would otherwise send 1,800 requests in 10 s.
TEST_F(CameraStreamTest, AsksAFailingServerLessAndLessOftenAndKeepsItsPaceAgainFromThePictureThatComes)
{
    const auto closeUnanswered =
        [this](const ScriptedNetwork::Request& request) -> std::optional<QByteArray> {
        // The close runs from a timer and so after the handler has returned, not in the middle of
        // the stream's sending.
        clock.after(this, 0ms, [&connection = request.connection] { connection.close(); });
        return std::nullopt;
    };
    // The verdict comes from the decoder, after the reply.
    bool isDecoding = true;
    // Each frame gets its verdict a millisecond later. Clearing isDecoding turns good replies into
    // failures that only this report can reveal.
    stream->onFrame.add(this, [&] { clock.after(this, 1ms, [&] { stream->reportDecoding(isDecoding); }); });
    const struct {
        const char* name;
        std::function<void()> fail;
        bool isRefused = false;
    } faults[] = {
        {"closes every request unanswered", [&] { network.serve("/", closeUnanswered); }},
        {"is gone",
         [&] {
             network.unreachableHosts = {"cam.local"};
             network.connections().back().close();
         },
         true},
        {"gives no pictures", [&] { network.serve("/", notAuthorizedPage()); }},
        {"sends pictures that do not decode", [&] { isDecoding = false; }},
    };

    stream->liveFPSLimit = 30;
    stream->start();
    for (const auto& [name, fail, isRefused] : faults) {
        SCOPED_TRACE(name);
        const auto tries = [&, isRefused] {
            // A host that refuses the connection never receives a request, so for that fault the
            // connections are counted instead.
            return isRefused ? network.connections().size() : network.requests().size();
        };
        network.serve("/", PICTURE);
        clock.advance(1s);

        const auto beforeFailing = tries();
        fail();
        clock.advance(6s);
        const auto inFirstSixSeconds = tries() - beforeFailing;
        clock.advance(4s);
        EXPECT_LE(tries() - beforeFailing, 25U);
        // The spacing must have reached its longest, 2 s, within the first six seconds, so exactly
        // two tries fall into the last four. At full pace there would have been 120.
        EXPECT_EQ(tries() - beforeFailing - inFirstSixSeconds, 2U) << "One try in 2 s";
        // A picture that does not decode raises no error event, so for that fault the flag stands
        // in for the text.
        EXPECT_TRUE(events.contains("Gate : Stream Error") || events.contains("Connection refused")
                    || events.contains("The server closed the connection") || !isDecoding);

        network.unreachableHosts.clear();
        network.serve("/", PICTURE);
        isDecoding = true;
        events.clear();
        clock.advance(2s);
        EXPECT_TRUE(events.contains("frame")) << "Within 2 s of the server's return";
        const auto beforeSecond = network.requests().size();
        clock.advance(1s);
        // One picture is enough to bring back the full 30 a second, with no gradual climb out of
        // the retry spacing.
        EXPECT_NEAR(static_cast<double>(network.requests().size() - beforeSecond), 30, 1);
    }
}

/// A server that hung shows its pictures within 2 s of its return, and one that only answers late still shows
/// them: giving up on its requests would ask it in vain for ever. Six hung cameras once held 30 connections.
TEST_F(CameraStreamTest, AsksASilentServerAgainBesideTheRequestThatWaitsOnceItHasFailedOnTwoConnectionsAtMost)
{
    stream->liveFPSLimit = 30;
    stream->start();
    network.serve("/", PICTURE);
    clock.advance(1s);
    network.hold("/");
    clock.advance(HttpSocket::IDLE_LIMIT + 100ms);
    EXPECT_TRUE(events.contains("The server has not answered for 10 s"));

    // The first request has run into the idle limit by now, so the stream counts as failed and
    // starts to send again without waiting for an answer.
    const auto beforeFailing = network.requests().size();
    clock.advance(9s);
    EXPECT_EQ(network.requests().size() - beforeFailing, 4U) << "Sent again every 2 s";
    EXPECT_EQ(network.openConnectionCount(), 2) << "The newest two sendings, each on a connection of its own";
    EXPECT_TRUE(network.connections().back().isUrgent);

    network.serve("/", PICTURE);
    events.clear();
    clock.advance(CameraStream::LONGEST_RETRY_SPACING);
    EXPECT_TRUE(events.contains("frame")) << "Within 2 s of the server's return";
    EXPECT_EQ(network.openConnectionCount(), 1) << "The connection that answered serves on alone";

    network.serve("/", [this](const ScriptedNetwork::Request& request) -> std::optional<QByteArray> {
        clock.after(this, 3s, [&connection = request.connection] { connection.send(PICTURE); });
        return std::nullopt;
    });
    clock.advance(100ms);
    // The failure puts the stream back into doubt, where it sends again every 2 s. Replies now
    // take 3 s, longer than that, so pictures appear only if an older sending is left to finish.
    network.connections().back().fail();
    ASSERT_TRUE(events.contains("Connection reset"));
    events.clear();
    clock.advance(10s);
    EXPECT_GE(events.count("frame"), 3);
}

/// Each sending once closed 2 s after the next one went out, so that a server that had failed once and then
/// answered 5 s late never showed a picture again.
TEST_F(CameraStreamTest, AServerThatComesBackSlowShowsItsPicturesWhateverHappenedBefore)
{
    // The fixture's own stream uses the same network, and its connection would count towards the
    // limit checked below.
    stream.reset();
    for (const auto delay : {3s, 5s, 7s, 9s}) {
        SCOPED_TRACE(testing::Message() << delay.count() << " s late");
        CameraStream slowStream(clock, network);
        slowStream.set_camera(camera);
        slowStream.liveFPSLimit = 30;
        int frames = 0;
        slowStream.onFrame.add(this, [&frames] { ++frames; });
        network.serve("/", PICTURE);
        slowStream.start();
        clock.advance(1s);
        network.hold("/");
        clock.advance(HttpSocket::IDLE_LIMIT + 5s);

        network.serve(
            "/", [this, delay](const ScriptedNetwork::Request& request) -> std::optional<QByteArray> {
                clock.after(this, delay, [&connection = request.connection] { connection.send(PICTURE); });
                return std::nullopt;
            });
        frames = 0;
        // The wait allows for the longest retry spacing and one idle limit on top of the server's
        // own delay, 15 s when it answers after 3.
        clock.advance(delay + CameraStream::LONGEST_RETRY_SPACING + HttpSocket::IDLE_LIMIT);
        EXPECT_GE(frames, 1) << "Within its delay and 12 s";
        clock.advance(4 * delay);
        EXPECT_GE(frames, 4) << "One every " << delay.count() << " s from then on";
        EXPECT_LE(network.openConnectionCount(), 2);
    }
}

/// Pictures that came a byte a second once never raised the strip: a camera frozen for minutes looked live.
TEST_F(CameraStreamTest, ReportsAnErrorWhenItAsksAndNoPictureComesForTheIdleLimitWhateverItsConnectionDoes)
{
    // The extra 100 bytes make the picture 111 bytes long. At a byte a second it cannot complete
    // within the time watched, although its connection is never quiet for 10 s.
    const QByteArray slowPicture = httpReply(200, JPEG + QByteArray(100, '.'));
    const auto byteBySecond = [&, this](qsizetype atOnce) {
        // The first part goes out at once and the rest follows byte by byte. With 1 byte at once
        // even the status line dribbles in; with the whole header at once only the picture does.
        return [&, this, atOnce](const ScriptedNetwork::Request& request) -> std::optional<QByteArray> {
            for (qsizetype sent = atOnce, second = 1; sent < slowPicture.size(); ++sent, ++second)
                clock.after(this, second * 1s,
                            [&connection = request.connection, byte = slowPicture.sliced(sent, 1)] {
                                connection.send(byte);
                            });
            clock.after(this, 0ms, [&connection = request.connection, head = slowPicture.first(atOnce)] {
                connection.send(head);
            });
            return std::nullopt;
        };
    };
    const struct {
        const char* name;
        std::function<void()> fail;
    } faults[] = {
        {"a status line that comes a byte a second", [&] { network.serve("/", byteBySecond(1)); }},
        {"a picture that comes a byte a second",
         [&] { network.serve("/", byteBySecond(slowPicture.indexOf("\r\n\r\n") + 4)); }},
        {"a connection that waits for a descriptor",
         [&] {
             network.waitingHosts = {"cam.local"};
             network.connections().back().close();
         }},
    };
    const QString noPicture = "Gate : No picture for 10 s";
    stream->start();
    for (const auto& [name, fail] : faults) {
        SCOPED_TRACE(name);
        network.serve("/", PICTURE);
        clock.advance(1s);
        events.clear();
        fail();
        // The two checks stand at 9.5 and 10.5 s after the fault, on either side of the limit.
        clock.advance(HttpSocket::IDLE_LIMIT - 500ms);
        EXPECT_FALSE(events.contains(noPicture));
        clock.advance(1s);
        EXPECT_TRUE(events.contains(noPicture));

        const auto connectionsMade = network.connections().size();
        clock.advance(5s);
        EXPECT_EQ(network.connections().size(), connectionsMade) << "Its request goes on";
        EXPECT_FALSE(events.contains("frame"));

        network.waitingHosts.clear();
        network.serve("/", PICTURE);
        // The slow request is still waiting, so its connection is broken to let the stream ask the
        // server that works again.
        network.connections().back().fail();
        clock.advance(3s);
        EXPECT_TRUE(events.contains("frame"));
    }

    stream->set_mode(ARCHIVE);
    stream->set_archiveTime(at(5000));
    stream->set_isPlaying(true);
    clock.advance(3s);
    network.hold("/");
    clock.advance(150ms);
    events.clear();
    // The request held just before was for the old position. Its answer arrives after the seek and
    // must not show as a frame, which the empty list of events below confirms.
    stream->set_archiveTime(at(9000));
    network.answer("/", PICTURE);
    network.serve("/", PICTURE);
    // A seek every second never leaves the 2 s that it needs to settle. For 15 s no picture comes,
    // but none has been asked for either, so the silence is no error.
    for (int second = 0; second < 15; ++second) {
        stream->set_archiveTime(at(9000));
        clock.advance(1s);
    }
    EXPECT_THAT(events, IsEmpty()) << "A seek that is settling asks for nothing yet";

    stream->set_isPlaying(false);
    clock.advance(3s);
    events.clear();
    clock.advance(30s);
    EXPECT_THAT(events, IsEmpty()) << "A paused archive asks for nothing";
}

TEST_F(CameraStreamTest, OnlyArchivePicturesHaveTimes)
{
    // Header names match in any case and need no space after the colon. A number may be followed
    // by a unit, so 11.5 ms gives 11.5, a value that is no number gives NaN, and a missing header
    // gives no value.
    const QByteArray timed = httpReply(
        200, JPEG,
        {"X-Br-Archive-Time: 11", "x-br-exact-archive-time:11.5 ms", "X-Br-Requested-Archive-Time: soon"});
    stream->start();
    answer(timed);
    EXPECT_EQ(lastFrame.time, std::nullopt);

    stream->set_mode(ARCHIVE);
    answer(PICTURE);
    answer(timed);
    EXPECT_EQ(lastFrame.data, JPEG);
    EXPECT_EQ(lastFrame.exactTime, 11.5);
    EXPECT_TRUE(std::isnan(lastFrame.requestedTime.value()));
    EXPECT_EQ(lastFrame.requestedExactTime, std::nullopt);
    // Three replies give two frames. The second reply belongs to the live request that was in
    // flight when the mode changed, so it is dropped.
    EXPECT_THAT(events, ElementsAre("frame", "frame", "11"));
}

TEST_F(CameraStreamTest, APausedStreamFetchesOneStillTwoSecondsAfterTheLastSeek)
{
    network.serve("/", PICTURE);
    startInArchive();
    clock.advance(900ms);
    stream->set_archiveTime(at(7000));
    clock.advance(9100ms);
    // The second seek at 900 starts the wait of 2 s anew, which ends at 2900. The first position
    // is never asked for.
    EXPECT_THAT(newRequests(), ElementsAre("2900 still time=7000"));

    // Seeking to the position that is already shown fetches its still again.
    stream->set_archiveTime(at(7000));
    clock.advance(10s);
    EXPECT_THAT(newRequests(), ElementsAre("12000 still time=7000"));
}

TEST_F(CameraStreamTest, AnExactSeekCutsTheSettleWaitShortAndAlwaysFetchesItsFrame)
{
    network.serve("/", PICTURE);
    startInArchive();
    clock.advance(500ms);
    stream->setArchiveExactTime(42);
    clock.advance(5s);
    stream->setArchiveExactTime(42);
    clock.advance(5s);
    // The first exact seek comes at 500 and is served at once instead of at 2000. The same frame
    // is fetched once more for the second seek, although nothing has changed.
    EXPECT_THAT(newRequests(), ElementsAre("500 still exact_time=42", "5600 still exact_time=42"));
}

TEST_F(CameraStreamTest, PlaybackStartsWithAStillAndRunsInRealTimeUntilPaused)
{
    network.serve("/", PICTURE);
    startInArchive();
    stream->set_isPlaying(true);
    clock.advance(2250ms);
    // The position runs on during the settling wait: at 2100 the stream asks for 5000 plus 2100,
    // which is 7100. Requests after the still carry no still mark, as they belong to the running
    // playback.
    EXPECT_THAT(newRequests(), ElementsAre("2000 still time=5100", "2100 time=7100", "2200 time=7200"));

    stream->set_isPlaying(false);
    clock.advance(10s);
    EXPECT_THAT(newRequests(), IsEmpty());
}

TEST_F(CameraStreamTest, PlaybackLosesNoFractionsOfAMillisecond)
{
    startInArchive();
    stream->set_isPlaying(true);
    clock.advance(2s);
    for (int picture = 0; picture < 100; ++picture) {
        // Each step is 0.9 ms longer than a whole number of milliseconds. Rounding each down would
        // lose 90 ms over the hundred pictures, and the position would end at 17,000 instead of
        // 17,090.
        clock.advance(100'900us);
        network.answer("/", PICTURE);
    }
    EXPECT_EQ(toMilliseconds(stream->get_archiveTime()), 5000 + 2000 + 10'090);
}

TEST_F(CameraStreamTest, PlaybackIntoAGapAsksForStillsAtTheTimeThatItHasReached)
{
    network.serve("/", PICTURE);
    startInArchive();
    stream->set_isPlaying(true);
    stream->setArchiveExactTime(42);
    clock.advance(150ms);
    network.serve("/", unavailablePage());
    clock.advance(1100ms);
    // After the first bad reply the retries are 500 ms apart, and the time asked for advances by
    // the same 500. Playback thus crosses the gap in real time and does not stick at its edge.
    EXPECT_THAT(newRequests(), ElementsAre("100 still exact_time=42", "200 time=5200", "700 still time=5700",
                                           "1200 still time=6200"));
    // A gap is reported from its first reply on, without the three in a row that a stream error
    // takes.
    EXPECT_THAT(events, ElementsAre("frame", "no archive", "no archive", "no archive"));
}

TEST_F(CameraStreamTest, APausedStreamAsksAgainUntilAPictureComes)
{
    startInArchive();
    clock.advance(2s);
    network.answer("/", unavailablePage());
    clock.advance(500ms);
    network.answer("/", notAuthorizedPage());
    clock.advance(500ms);
    network.lastRequest().connection.fail("Link down");
    network.serve("/", PICTURE);
    clock.advance(7s);
    // Bad replies are retried after 500 ms, but the broken connection after 200, twice the
    // spacing. The requests end at 3200 with the picture, though 6.8 s are left in that step.
    EXPECT_THAT(newRequests(), ElementsAre("2000 still time=5000", "2500 still time=5000",
                                           "3000 still time=5000", "3200 still time=5000"));

    // Nothing was being asked for when the connection broke, yet the stream connects again and
    // fetches the still anew.
    network.lastRequest().connection.fail("Broke while idle");
    clock.advance(7s);
    EXPECT_THAT(events, ElementsAre("no archive", "Link down", "frame", "Broke while idle", "frame"));
}

/// The connection budget puts what is on screen first, and a stream that nobody watches holds no descriptor.
TEST_F(CameraStreamTest, StoppingClosesTheConnectionWithItsReplyButNotBeforeTheStillOfASettlingSeek)
{
    EXPECT_FALSE(network.connections().back().isUrgent) << "Opened at once, for nobody yet";
    stream->start();
    clock.advance(1s);
    EXPECT_TRUE(network.lastRequest().connection.isUrgent);
    stream->stop();
    EXPECT_EQ(network.openConnectionCount(), 0) << "The reply in flight is dropped with its connection";

    stream->set_mode(ARCHIVE);
    stream->set_archiveTime(at(5000));
    stream->start();
    clock.advance(1s);
    stream->stop();
    network.serve("/", PICTURE);
    clock.advance(10s);
    // The seek came at 1000 and the stop at 2000, but the still is fetched at 3000 all the same,
    // so that the picture is there when the stream is next shown.
    EXPECT_THAT(newRequests(), ElementsAre("100 live", "3000 still time=5000"));
    EXPECT_THAT(events, ElementsAre("frame"));
    EXPECT_FALSE(network.lastRequest().connection.isUrgent);
    EXPECT_EQ(network.openConnectionCount(), 0) << "Closed once the still has come";

    stream->set_mode(LIVE);
    stream->start();
    clock.advance(1s);
    // The first connection went with the first stop and the second after the still, so the new
    // start has to open a third.
    EXPECT_THAT(network.connections(), SizeIs(3));
    EXPECT_TRUE(network.lastRequest().connection.isUrgent);
}

/// A stopped stream once sent the still of a settling seek to a hung server again every 2 s, for as long as
/// the server hung, on two connections that were never idle and so never closed for room.
TEST_F(CameraStreamTest, AStreamThatNobodyWatchesLetsGoOfAHungServerOnceTheStillOfItsSeekHasHadItsIdleLimit)
{
    const struct {
        const char* name;
        Clock::Duration stopAfterSeek;
        bool breaksWhileStopped;
        std::size_t sentAfterStop;
    } stops[] = {
        {"stopped while the seek settles", 1s, false, 1},
        {"stopped while its still is sent again beside itself", 4500ms, false, 0},
        {"stopped while the seek settles, and then its idle connection breaks", 1s, true, 1},
    };
    for (const auto& [name, stopAfterSeek, breaksWhileStopped, sentAfterStop] : stops) {
        SCOPED_TRACE(name);
        stream->set_camera(camera);
        network.serve("/", notAuthorizedPage());
        startInArchive();
        clock.advance(3s);
        // The stream has to be in doubt about its server before this begins, since that is what
        // makes it send a request again beside one that waits.
        ASSERT_TRUE(events.contains("Gate : Stream Error"));

        network.hold("/");
        stream->set_archiveTime(at(7000));
        clock.advance(stopAfterSeek);
        stream->stop();
        const auto sentBefore = network.requests().size();
        EXPECT_LE(network.openConnectionCount(), 1) << "The still keeps one sending";
        if (breaksWhileStopped)
            network.connections().back().fail("Link down");

        clock.advance(1min);
        EXPECT_EQ(network.requests().size() - sentBefore, sentAfterStop);
        EXPECT_EQ(network.openConnectionCount(), 0) << "Closed at the still's idle limit";
        // Ten more minutes show that the stop is final and not merely a longer pause between
        // sendings.
        clock.advance(10min);
        EXPECT_EQ(network.requests().size() - sentBefore, sentAfterStop);
        events.clear();
    }

    // On screen again, it doubts the server that it has heard nothing from since.
    stream->start();
    clock.advance(5s);
    EXPECT_EQ(network.openConnectionCount(), 2) << "It asks again beside the request that waits";
    network.serve("/", PICTURE);
    clock.advance(CameraStream::LONGEST_RETRY_SPACING);
    EXPECT_TRUE(events.contains("frame")) << "Within 2 s of the server's return";
}

TEST_F(CameraStreamTest, AStreamTakenAgainAsksOnlyForThePositionOfItsNewUser)
{
    network.serve("/", PICTURE);
    startInArchive();
    stream->set_isPlaying(true);
    clock.advance(2s);
    stream->stop();
    clock.advance(8s);

    stream->start();
    stream->set_isPlaying(false);
    stream->set_archiveTime(at(90'000));
    clock.advance(10s);
    // The stream was playing when it stopped. Neither that playback nor its old position may come
    // back when it starts: the only new request is the still for 90,000, 2 s after the seek at
    // 10,000.
    EXPECT_THAT(newRequests(), ElementsAre("2000 still time=5100", "12000 still time=90000"));
}

TEST_F(CameraStreamTest, NeverShowsTheArchiveAsLiveOrLiveAsTheArchive)
{
    startInArchive();
    clock.advance(500ms);
    stream->set_mode(LIVE);
    clock.advance(3s);
    stream->set_mode(ARCHIVE);
    // Each reply arrives just after the mode has changed and belongs to the mode before, so both
    // are dropped. Each also frees the connection for the next request, as the still at 3500
    // shows.
    network.answer(LIVE_FRAME_PATH, PICTURE);
    stream->set_mode(LIVE);
    network.answer(ARCHIVE_FRAME_PATH, PICTURE);
    EXPECT_THAT(events, IsEmpty());

    answer(PICTURE);
    EXPECT_THAT(newRequests(), ElementsAre("500 live", "3500 still time=5000", "3600 live", "4500 live"));
    EXPECT_THAT(events, ElementsAre("frame"));
}

TEST_F(CameraStreamTest, DoesNotKeepItsCameraAliveAndClosesWithoutOne)
{
    camera.reset();
    // The fixture held the last owner of the camera, so the stream can have kept no more than a
    // weak reference.
    EXPECT_EQ(stream->get_camera(), nullptr);
    startInArchive();
    clock.advance(1s);

    stream->set_camera(nullptr);
    stream->start();
    clock.advance(5s);
    // Starting without a camera leaves the stream stopped, so it cannot run on with nothing to ask
    // for.
    EXPECT_FALSE(stream->get_isRunning());
    EXPECT_THAT(newRequests(), IsEmpty());
    EXPECT_EQ(network.openConnectionCount(), 0);
}

TEST_F(CameraStreamTest, MayBeDestroyedByItsListener)
{
    network.serve("/", httpReply(200, JPEG, {"X-Br-Archive-Time: 11"}));
    stream->onFrame.add(this, [this] { stream.reset(); });
    startInArchive();
    clock.advance(10s);
    // The reply also carries an archive time, which would be reported next. The stream no longer
    // exists by then, so it must notice this after calling its listeners and touch nothing of its
    // own.
    EXPECT_THAT(events, ElementsAre("frame"));
    EXPECT_EQ(network.openConnectionCount(), 0);
}

/// Does anything to a stream, and to its server, at any moment.
class CameraStreamStressTest : public CameraStreamTest {
protected:
    CameraStreamStressTest()
    {
        // Meddling from within the stream's own events makes it change while it is still handling
        // a reply, the hardest moment for its state.
        stream->onFrame.add(this, &CameraStreamStressTest::meddle);
        stream->onError.add(this, &CameraStreamStressTest::meddle);
        stream->onNoArchive.add(this, &CameraStreamStressTest::meddle);
    }

    void meddle()
    {
        const std::array<std::function<void()>, 8> actions{
            [this] { stream->start(); },
            [this] { stream->stop(); },
            [this] { stream->set_mode(random() % 3 == 0 ? LIVE : ARCHIVE); },
            [this] { stream->set_isPlaying(random() % 3 == 0); },
            [this] { stream->set_archiveTime(at(random())); },
            [this] { stream->setArchiveExactTime(random() % 3); },
            [this] { stream->stop(), stream->start(); },
            [this] { stream->reset(); },
        };
        if (isMeddling)
            actions[random() % actions.size()]();
    }

    void reply(const QByteArray& bytes)
    {
        // A request is answered at most once, and only the newest one, so the server never sends a
        // reply that was not asked for.
        if (!network.requests().empty() && network.requests().size() > requestsAnswered) {
            requestsAnswered = network.requests().size();
            network.lastRequest().connection.send(bytes);
        }
    }

    void runWild()
    {
        isMeddling = true;
        network.hold("/");
        for (int step = 0; step < 12; ++step) {
            meddle();
            // Half of the steps take no time at all, so that several actions fall on the same
            // moment.
            clock.advance(std::chrono::milliseconds(random() % 2 == 0 ? 0 : random() % 1500));
            // Of eight equal chances, three send a picture, one a page saying that there is none,
            // one breaks the connection, and three leave the request hanging.
            if (const auto luck = random() % 8; luck < 4)
                reply(luck < 3 ? PICTURE : unavailablePage());
            else if (luck == 4)
                network.connections().back().fail();
        }
        isMeddling = false;
        stream->start();
        network.serve("/", PICTURE);
        // The request that was held during the wild part may still be waiting, and it gets its
        // picture here so that the cycle can go on.
        reply(PICTURE);
    }

    // The fixed seed makes each run repeat the same actions, so a failing round can be reproduced.
    std::mt19937 random{1};
    bool isMeddling = false;
    std::size_t requestsAnswered = 0;
};

TEST_F(CameraStreamStressTest, TheCycleNeitherStallsNorForks)
{
    for (int round = 0; round < 500; ++round) {
        runWild();
        // Three seconds cover the 2 s that a last seek needs to settle, and the still that follows
        // it.
        clock.advance(3s);
        const bool isPaused = stream->get_mode() == ARCHIVE && !stream->get_isPlaying();
        newRequests();
        clock.advance(1s);
        // A running stream sends exactly 10 requests in a second at its limit. Fewer would mean
        // that the cycle had stalled, and more that two cycles ran side by side. A paused one has
        // its still by now and sends nothing.
        ASSERT_THAT(newRequests(), SizeIs(isPaused ? 0 : 10)) << "round " << round;
        // The network has answered these requests by itself, so they are marked as answered, or
        // the next round would send a second reply to the last of them.
        requestsAnswered = network.requests().size();

        // What is on the screen is the position that was asked for last.
        if (isPaused) {
            ASSERT_EQ(network.lastRequest().path.section(u'&', -1),
                      stream->setupArchiveStillRequest().section(u'&', -1))
                << "round " << round;
            ASSERT_EQ(events.last(), "frame") << "round " << round;
        }
    }
}

} // namespace
} // namespace tavio
