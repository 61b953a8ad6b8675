/*
 * Checks what the app has ready when its window first shows and what the stage defers until
 * afterwards. Two tests build the app on a stage not yet shown, so that they can act before the
 * deferred work is done. The third starts it through the fixture and watches when the startup
 * server gets its first request.
 */
#include "support/AppFixture.h"

namespace tavio {
namespace {

using testing::Contains;
using testing::IsEmpty;

const QStringList LATER_SCREENS{Screen::SERVER, Screen::SETTING, Screen::VIEW, Screen::FULLSCREEN};

/// The app up to the moment before its window first shows.
class StartTest : public AppFixture {
protected:
    void build()
    {
        app = std::make_unique<Application>(device.platform(services), stage);
        app->start();
    }

    bool hasScreen(const QString& name) const { return app->displayContext.getScreen(name) != nullptr; }

    DemoServer server{{.cameras = demoCameras(1)}};
};

TEST_F(StartTest, TheFirstPaintShowsTheWholeServerListAndTheOtherScreensComeRightAfter)
{
    listServers({&server});
    build();
    stage.resize(LANDSCAPE);
    const QImage firstPicture = stage.grab().toImage();
    // A picture filled with the first one's corner pixel: if the two were equal, nothing would
    // have been drawn.
    QImage plain(firstPicture.size(), firstPicture.format());
    plain.fill(firstPicture.pixel(0, 0));
    ASSERT_FALSE(firstPicture == plain);
    EXPECT_THAT(textsIn(top()), Contains("Head Office"));
    for (const QString& name : LATER_SCREENS)
        EXPECT_FALSE(hasScreen(name)) << name.toStdString();
    EXPECT_FALSE(device.device.isKeptAwake);

    stage.show();
    ASSERT_TRUE(waitUntil([&] { return !stage.hasDeferred(); }));
    // Building the other screens must not alter a pixel of the one in view.
    EXPECT_TRUE(stage.grab().toImage() == firstPicture);
    for (const QString& name : LATER_SCREENS) {
        // Stops the test on a missing screen, since the next line dereferences it.
        ASSERT_TRUE(hasScreen(name)) << name.toStdString();
        EXPECT_FALSE(app->displayContext.getScreen(name)->get_visible()) << name.toStdString();
    }
    EXPECT_EQ(screenName(), Screen::LOGIN);
    EXPECT_TRUE(device.device.isKeptAwake);

    // The view screen came after the first orientation, and follows it all the same.
    Screen& view = *app->displayContext.getScreen(Screen::VIEW);
    EXPECT_TRUE(view.findByName("viewLandscapeMenu")->get_visible());
    EXPECT_FALSE(view.findByName("viewPortraitMenu")->get_visible());
}

TEST_F(StartTest, ATapBeforeThenFindsEveryScreen)
{
    listServers({&server});
    build();
    stage.resize(LANDSCAPE);
    stage.show();
    ASSERT_TRUE(stage.hasDeferred());

    hand.touch(0, Hand::centreOf(findText("Head Office")));
    // Touching down alone completes the deferred work, so the screens exist before the finger
    // lifts.
    EXPECT_FALSE(stage.hasDeferred());
    hand.lift(0);
    EXPECT_TRUE(runUntil([&] { return screenName() == Screen::VIEW && cell(0).get_display().hasPicture(); }));
}

TEST_F(StartTest, TheStartupServerLoadsTwoSecondsAfterTheWholeUiIsThere)
{
    listServers({&server});
    // The first start provides a manager in which to mark and save the server; the second comes up
    // with that setting saved.
    start();
    app->manager.servers.at(0)->isStartup = true;
    app->manager.save();
    start();

    // No request may come by 1.9 s. The load is due at 2 s, and runUntil then leaves time for the
    // answer.
    run(1900ms);
    EXPECT_THAT(server.requests(), IsEmpty());
    run(100ms);
    EXPECT_TRUE(runUntil([&] { return screenName() == Screen::VIEW; }));
}

} // namespace
} // namespace tavio
