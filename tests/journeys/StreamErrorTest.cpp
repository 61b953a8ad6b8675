/*
 * Takes the pictures away from a running viewer by stopping the server, holding its answers back
 * or making it misbehave, then counts the "Stream Error" texts on view and checks that they go
 * once the server recovers. Each test begins with the first page already showing, so there is a
 * last picture to keep when the fault sets in. The tests poll for a state to be reached, since
 * errors and pictures arrive some time after the step that causes them.
 */
#include "demo_server/Pictures.h"
#include "support/ViewingFixture.h"

namespace tavio {
namespace {

using testing::IsEmpty;

struct StreamError : ViewingFixture {
    void SetUp() override
    {
        startOn(server);
        ASSERT_TRUE(comesToShow(FIRST_PAGE));
    }

    bool comesToShowErrors(int count)
    {
        // The count must match exactly, so an error in a cell too many fails the wait just as one
        // too few does.
        return hurryUntil([&] { return textsIn(top()).count("Stream Error") == count; });
    }
};

TEST_F(StreamError, ShowsInEveryCellUntilTheServerIsBack)
{
    server.stop();
    EXPECT_TRUE(comesToShowErrors(6));
    EXPECT_EQ(cameraShownIn(pictureOf(cell(0)), server.cameras()), "Harbour") << "The last picture stays";

    // Forgets the requests so far, so that the check for login.dyn below sees just those made
    // after the restart.
    server.clearRequests();
    ASSERT_TRUE(waitUntil([&] { return server.start(); }));
    EXPECT_TRUE(comesToShow(FIRST_PAGE));
    EXPECT_THAT(server.requests("login.dyn"), IsEmpty()) << "The cookie from before serves";
}

TEST_F(StreamError, ShowsWhenTheServerStopsAnsweringAndGoesWhenItAnswersAgain)
{
    // The server keeps running here, so the error has to come from missing answers and not from a
    // lost server.
    server.holdBack("-video-frame.dyn");
    EXPECT_TRUE(comesToShowErrors(6));
    EXPECT_EQ(cameraShownIn(pictureOf(cell(0)), server.cameras()), "Harbour") << "The last picture stays";

    server.release();
    EXPECT_TRUE(comesToShow(FIRST_PAGE));
}

TEST_F(StreamError, StaysInFullScreenWhateverRedrawsThePictureUntilANewOneComes)
{
    // This camera has no zoom buttons in the middle of its picture.
    tapCell(2);
    ASSERT_TRUE(comesToShow({"Main Gate"}));
    const CameraCell& full = find<CameraCell>("fullscreenCell");
    // Until the frame that full screen asks for comes, the grid's smaller one shows. Zoomed in, that one is
    // drawn from its own pixels at any size, so a turn of the screen would not decode it again.
    const QSize asked = demo::pictureSize("4CIF");
    // Counting starts after the larger frame has been drawn, so that its arrival is not taken for
    // a redraw.
    ASSERT_TRUE(hurryUntil([&] { return full.get_display().get_pictureSize() == asked; }));
    int renders = 0;
    full.get_display().onRender.add(this, [&renders] { ++renders; });
    server.holdBack("-video-frame.dyn");
    ASSERT_TRUE(comesToShowErrors(1));

    const QPoint middle = Hand::centreOf(full);
    const struct {
        const char* name;
        std::function<void()> redraw;
    } redraws[] = {
        {"a wheel step", [&] { hand.wheel(middle, 1); }},
        {"a turn of the screen", [&] { resize(PORTRAIT); }},
        {"the end of a pinch", [&] { hand.pinch(middle, 100, 200); }},
        {"leaving and coming back",
         [&] {
             // The counter stays on the display it was added to, so this step also needs full
             // screen to come back with the same cell.
             back();
             tapCell(2);
         }},
    };
    for (const auto& [name, redraw] : redraws) {
        SCOPED_TRACE(name);
        // Taken before the step: if 3 renders have been counted, the wait below ends at the
        // fourth. Checking the text without that wait could pass before the redraw had a chance to
        // wipe it.
        const int rendered = renders;
        redraw();
        ASSERT_TRUE(hurryUntil([&] { return renders > rendered; })) << "The picture is decoded again";
        EXPECT_TRUE(textsIn(top()).contains("Stream Error"));
    }

    server.release();
    EXPECT_TRUE(hurryUntil([&] { return !textsIn(top()).contains("Stream Error"); }));
}

TEST_F(StreamError, StaysWithTheCameraThatFails)
{
    using enum demo::Fault;
    // Index 1 is used for the camera and for the cell checked below; the two must stay in step.
    const QString lobby = server.cameras().at(1).deviceId;
    for (const demo::Fault fault : {SERVER_ERROR, DROP, TRUNCATE, HALVE}) {
        SCOPED_TRACE(static_cast<int>(fault));
        server.misbehave(demo::faultOn(lobby, fault));
        EXPECT_TRUE(comesToShowErrors(1));
        EXPECT_TRUE(textsIn(cell(1)).contains("Stream Error"));
        // The page has to recover before the next fault, or an error left over from this one would
        // satisfy the next check.
        server.misbehave({});
        EXPECT_TRUE(comesToShow(FIRST_PAGE));
    }
}

TEST_F(StreamError, APausedArchiveRecoversToo)
{
    tap("archiveView_btn");
    tapCell(1);
    run(4s);
    server.stop();
    tapText("-1m");
    EXPECT_TRUE(comesToShowErrors(1));

    ASSERT_TRUE(waitUntil([&] { return server.start(); }));
    EXPECT_TRUE(comesToShow({"Lobby"}));
    EXPECT_TRUE(shows("14:06:09"));
}

} // namespace
} // namespace tavio
