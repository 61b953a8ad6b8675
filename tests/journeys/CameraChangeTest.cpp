/*
 * Follows what a grid cell does when its camera changes: once when a server behind a central one
 * answers late, and once when a page is turned during archive playback.
 */
#include "support/AppFixture.h"

namespace tavio {
namespace {

using CameraChange = AppFixture;

TEST_F(CameraChange, FillsTheCellsOfARememberedLayoutWhenTheirServerAnswersLate)
{
    DemoServer prompt({.cameras = demoCameras(1, 0)});
    DemoServer late({.cameras = demoCameras(1, 1)});
    // Needs the addresses of the two others, so it is created after them.
    DemoServer central({.title = "Central", .broadcastServers = {{prompt.address(), late.address()}}});
    listServers({&central});
    start();

    for (const char* visit : {"with a new layout", "with the remembered one"}) {
        SCOPED_TRACE(visit);
        // Held back anew on each visit, since the last one ended with a release.
        late.holdBack("getdevtree");
        connectTo("Central");
        EXPECT_FALSE(cell(1).get_hasCamera());

        late.release();
        ASSERT_TRUE(runUntil([&] { return cell(1).get_display().hasPicture(); }));
        EXPECT_EQ(cell(1).get_camera()->get_title(), late.cameras()[0].title);
        back();
    }
}

TEST_F(CameraChange, ThePageTurnedToStartsWherePlaybackStands)
{
    DemoServer server;
    startOn(server);
    ViewContext& view = app->mediator.view;
    tap("view_btn");
    // One cell to a page makes the swipe bring in another camera.
    tapText("1 x 1");
    tap("archiveView_btn");
    tap("play_btn");
    const Date playedFrom = view.archiveTime;
    ASSERT_TRUE(runUntil([&] { return view.archiveTime > playedFrom + 4s; }));

    const auto first = cell(0).get_camera();
    hand.swipe(cell(0), -1);
    // Without a changed camera the next check would only look at the old stream again.
    ASSERT_NE(cell(0).get_camera(), first);
    EXPECT_GT(app->manager.streams.get(cell(0).get_camera()).get_archiveTime(), playedFrom + 4s);
}

} // namespace
} // namespace tavio
