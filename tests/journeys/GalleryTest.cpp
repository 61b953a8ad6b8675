/*
 * Follows a snapshot from the tap on the button to a file in the profile's gallery folder, by way
 * of the share dialog or straight to the default targets. The file is made by a decoder that runs
 * beside the app: hold and release stretch that time, and awaitFiles waits for its end, so tests
 * can act in between. Results are read back from the disk, as names through pictures and as bytes
 * through picture.
 */
#include "demo_server/Fault.h"
#include "support/Files.h"
#include "support/SnapshotFixture.h"

#include <QDir>
#include <QFileInfo>

namespace tavio {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

struct GallerySnapshots : SnapshotFixture {
    QStringList pictures() const { return filesBelow(profile.filePath("gallery")); }
    QByteArray picture(const QString& name) const { return contentsOf(profile.filePath("gallery/" + name)); }
};

TEST_F(GallerySnapshots, ASmallCellGivesTheWholeFrameUnderItsCameraAndTime)
{
    listServers({&server});
    start();
    // At this quality the frame has 1280 x 720 pixels, far more than the cell. A file of that size
    // shows that the frame itself was saved and not what the cell draws.
    app->mediator.setting.onLiveQualitySet.dispatch(CameraStreamQuality::ORIGINAL);
    connectTo("Head Office");
    const QString name = takeSnapshot();
    // Taking a snapshot opens the dialog but puts nothing into the gallery yet.
    EXPECT_THAT(pictures(), IsEmpty());

    tapText("Gallery");
    EXPECT_TRUE(shows(name + " shared to gallery"));
    ASSERT_THAT(pictures(), ElementsAre(name));
    EXPECT_EQ(QImage::fromData(picture(name)).size(), QSize(1280, 720));
    EXPECT_TRUE(isTheFrame(picture(name)));

    // A second tap adds another file and leaves the first one in place.
    tapText("Gallery");
    EXPECT_THAT(pictures(), SizeIs(2));
    letToastsGo();
    tapText("Close");
    EXPECT_EQ(popupCount(), 0);
}

TEST_F(GallerySnapshots, ASnapshotThatCannotBeSavedSaysSo)
{
    // A plain file stands where the folder belongs, so nothing can be created below it and the
    // system answers ENOTDIR.
    putFile(profile.filePath("gallery"), "in the way");
    startOn(server);
    const QString name = takeSnapshot();
    // Capturing starts just before the tap, so that the comparison below sees this one message
    // alone.
    testing::internal::CaptureStderr();
    tapText("Gallery");
    EXPECT_TRUE(shows(name + " share failed to gallery"));
    const QString cause = profile.filePath("gallery") + ": " + errorText(ENOTDIR);
    EXPECT_EQ(QString::fromStdString(testing::internal::GetCapturedStderr()),
              "tavio: could not add " + name + " to the gallery: " + cause + "\n");
    EXPECT_TRUE(QFileInfo(profile.filePath("gallery")).isFile());
}

TEST_F(GallerySnapshots, ACameraTitleCannotLeadOutOfTheFolder)
{
    const DemoServer hostile({.cameras = {{.title = "/../../x", .deviceId = "x"}}});
    startOn(hostile);
    // File names begin with "Screenshot_" and the title, which would make the path
    // gallery/Screenshot_/../../x and lead to the profile itself. The system resolves that only if
    // the folder Screenshot_ exists; without it, saving would fail and the test would prove
    // nothing.
    QDir().mkpath(profile.filePath("gallery/Screenshot_"));
    takeSnapshot();
    tapText("Gallery");

    // Searches the whole profile, so that a picture which got out of the gallery is found as well.
    const QStringList saved = filesBelow(profile.path()).filter(".png");
    ASSERT_THAT(saved, SizeIs(1));
    EXPECT_EQ(QFileInfo(saved[0]).path(), "gallery");
}

TEST_F(GallerySnapshots, OnlyCloseKeepsTheDefaultTargetsAndTheSettingsResetThem)
{
    const auto shareAndTick = [&] {
        takeSnapshot();
        ASSERT_EQ(popupCount(), 1);
        tapText("Gallery");
        letToastsGo();
        tapText("Do not ask again");
    };
    startOn(server);
    shareAndTick();
    // Leaving by back drops the ticked box: the next round asserts that the dialog opens again.
    back();
    shareAndTick();
    tapText("Close");

    start();
    connectTo("Head Office");
    const QString name = takeSnapshot();
    EXPECT_EQ(popupCount(), 0);
    // Two files came from the dialog, the third from the default target without a question.
    EXPECT_THAT(pictures(), SizeIs(3));
    EXPECT_TRUE(isTheFrame(picture(name)));

    back();
    tapText("Settings");
    // The reset lies at the lower end of the settings and has to be scrolled into view.
    hand.wheel(Hand::centreOf(top()), -20);
    run(1s);
    tapText("Reset default sharing options");
    EXPECT_TRUE(shows("Default share options reset"));

    start();
    connectTo("Head Office");
    takeSnapshot();
    EXPECT_EQ(popupCount(), 1);
    // With the targets reset, the snapshot waits in the dialog and the gallery keeps its three
    // files.
    EXPECT_THAT(pictures(), SizeIs(3));
}

TEST_F(GallerySnapshots, TheAppGoesOnWhileTheFileIsMadeAndItsDialogFollowsTheUser)
{
    startOn(server);
    app->mediator.setting.onLiveQualitySet.dispatch(CameraStreamQuality::ORIGINAL);
    // The new quality is seen only when a frame of that size arrives, and the snapshot takes the
    // frame on show.
    ASSERT_TRUE(runUntil([&] { return cell(0).get_display().get_pictureSize() == QSize(1280, 720); }));
    // Has to come before the snapshot, or the file could be finished before the tap that follows.
    decoder.hold();
    const QString name = takeSnapshot();
    EXPECT_EQ(popupCount(), 0);
    hand.tap(cell(0));
    run();
    ASSERT_EQ(screenName(), Screen::FULLSCREEN);

    decoder.release();
    awaitFiles();
    // The dialog opens over the full screen view the user has gone to meanwhile, and still shares
    // the frame from the moment of the tap.
    ASSERT_EQ(popupCount(), 1);
    tapText("Gallery");
    EXPECT_TRUE(isTheFrame(picture(name)));
}

TEST_F(GallerySnapshots, LeavingTheServerDropsTheFileBeingMade)
{
    // Both ways end the session that the snapshot belongs to; the second one comes back to the
    // same server by itself.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"back to the server list", [&] { back(); }},
        {"another load of the server",
         [&] { app->mediator.login.onLoadSession.dispatch(app->manager.servers.infos.at(0)); }},
    };
    startOn(server);
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        decoder.hold();
        takeSnapshot();
        leave();
        decoder.release();
        awaitFiles();
        // Gives a dialog that was wrongly kept the time to open.
        run(1s);
        EXPECT_EQ(popupCount(), 0);
        if (screenName() != Screen::VIEW)
            connectTo("Head Office");
        ASSERT_TRUE(
            runUntil([&] { return screenName() == Screen::VIEW && cell(0).get_display().hasPicture(); }));
    }
    EXPECT_THAT(pictures(), IsEmpty());

    // A dropped file must not block the next snapshot, and the gallery then holds this one alone.
    const QString name = takeSnapshot();
    tapText("Gallery");
    EXPECT_THAT(pictures(), ElementsAre(name));
}

TEST_F(GallerySnapshots, ATapMakesOneSnapshotHoweverSoonTheNextComes)
{
    startOn(server);
    // With a default target no dialog comes up, and what has been shared can be counted by its
    // notifications.
    app->manager.shares.defaultShares = {1};
    QStringList shared;
    app->manager.shares.gallery.onNotification.add(
        this, [&](const QString&, const LocaleVars& values) { shared << values.at("name"); });
    // The app gets a changed clone, since the current layout is still in use and must not change
    // under it.
    auto single = app->mediator.view.currentLayout->clone();
    single->width = single->height = 1;
    app->mediator.view.onLayout.dispatch(single);
    ASSERT_TRUE(runUntil([&] { return cell(0).get_display().hasPicture(); }));

    decoder.hold();
    tap("snapshot_btn");
    // The first file is still being made, so this tap starts nothing: one request to the decoder,
    // one file shared.
    tap("snapshot_btn");
    decoder.release();
    awaitFiles();
    run();
    EXPECT_EQ(decoder.requests, 1);
    EXPECT_THAT(shared, SizeIs(1));

    // Once the file is made, the next tap makes the next one.
    letToastsGo();
    tap("snapshot_btn");
    awaitFiles();
    run();
    EXPECT_EQ(decoder.requests, 2);
}

TEST_F(GallerySnapshots, ACellWithoutAPictureGivesOneClearPixelAsBefore)
{
    // No live frame ever arrives, so the camera screen opens with cells that stay without a
    // picture.
    server.misbehave(faultOn("live-video-frame", demo::Fault::SERVER_ERROR));
    listServers({&server});
    start();
    hand.tap(findText("Head Office"));
    ASSERT_TRUE(runUntil([&] { return screenName() == Screen::VIEW; }));
    run(1s);
    ASSERT_FALSE(cell(0).get_display().hasPicture());

    const QString name = takeSnapshot();
    tapText("Gallery");
    const QImage saved = QImage::fromData(picture(name), "PNG");
    EXPECT_EQ(saved.size(), QSize(1, 1));
    EXPECT_EQ(qAlpha(saved.pixel(0, 0)), 0);
    // The clear pixel is made without the decoder, as there is no frame to decode.
    EXPECT_EQ(decoder.requests, 0);
}

} // namespace
} // namespace tavio
