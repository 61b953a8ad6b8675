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
    app->mediator.setting.onLiveQualitySet.dispatch(CameraStreamQuality::ORIGINAL);
    connectTo("Head Office");
    const QString name = takeSnapshot();
    EXPECT_THAT(pictures(), IsEmpty());

    tapText("Gallery");
    EXPECT_TRUE(shows(name + " shared to gallery"));
    ASSERT_THAT(pictures(), ElementsAre(name));
    EXPECT_EQ(QImage::fromData(picture(name)).size(), QSize(1280, 720));
    EXPECT_TRUE(isTheFrame(picture(name)));

    tapText("Gallery");
    EXPECT_THAT(pictures(), SizeIs(2));
    letToastsGo();
    tapText("Close");
    EXPECT_EQ(popupCount(), 0);
}

TEST_F(GallerySnapshots, ACameraTitleCannotLeadOutOfTheFolder)
{
    const DemoServer hostile({.cameras = {{.title = "/../../x", .deviceId = "x"}}});
    startOn(hostile);
    QDir().mkpath(profile.filePath("gallery/Screenshot_"));
    takeSnapshot();
    tapText("Gallery");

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
    back();
    shareAndTick();
    tapText("Close");

    start();
    connectTo("Head Office");
    const QString name = takeSnapshot();
    EXPECT_EQ(popupCount(), 0);
    EXPECT_THAT(pictures(), SizeIs(3));
    EXPECT_TRUE(isTheFrame(picture(name)));

    back();
    tapText("Settings");
    hand.wheel(Hand::centreOf(top()), -20);
    run(1s);
    tapText("Reset default sharing options");
    EXPECT_TRUE(shows("Default share options reset"));

    start();
    connectTo("Head Office");
    takeSnapshot();
    EXPECT_EQ(popupCount(), 1);
    EXPECT_THAT(pictures(), SizeIs(3));
}

} // namespace
} // namespace tavio
