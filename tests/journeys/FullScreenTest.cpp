/*
 * Opens a camera from the grid in full screen and checks its gestures: swipes change the camera,
 * pinch, drag and wheel move the picture, and a long press offers other cameras. The place of the
 * picture is compared through pictureArea, and the stream in use through the names that
 * fetchedCameras gives. All tests but the one about swipes begin with openMainGate, which also
 * makes sure that the 4CIF stream is the starting point.
 */
#include "support/ViewingFixture.h"

namespace tavio {
namespace {

using testing::ElementsAre;

struct FullScreenCamera : ViewingFixture {
    void SetUp() override { startOn(server); }

    /// This camera has no zoom buttons to lie in the middle of its picture.
    void openMainGate()
    {
        tapCell(2);
        ASSERT_TRUE(comesToShow({"Main Gate"}));
        ASSERT_EQ(fetchedCameras(1), QStringList{"Main Gate 4CIF"});
    }

    CameraCell& full() const { return find<CameraCell>("fullscreenCell"); }

    /// Where the whole picture lies, on the screen and beyond it.
    QRect pictureArea() const { return Hand::areaOf(full().get_display()); }
};

TEST_F(FullScreenCamera, SwipesThroughTheLayoutAndTakesTheGridAlong)
{
    // Cells count from 0, so this is the sixth and last of the first page.
    tapCell(5);
    ASSERT_EQ(screenName(), Screen::FULLSCREEN);
    EXPECT_TRUE(comesToShow({"Station"}));
    hand.swipe(full(), 1);
    EXPECT_TRUE(comesToShow({"Parking Lot"}));

    // One more than there are cameras left.
    for (int swipes = 0; swipes < 4; ++swipes)
        hand.swipe(full(), -1);
    // From Parking Lot three swipes lead over Station and Tennis Court to Warehouse. The fourth
    // finds no next camera and must not wrap round to Harbour.
    EXPECT_TRUE(comesToShow({"Warehouse"}));
    EXPECT_THAT(fetchedCameras(1), ElementsAre("Warehouse 4CIF"));

    tap("back_btn");
    EXPECT_TRUE(comesToShow(SECOND_PAGE));
    // Eight cameras on pages of six leave two for the second page, in cells 0 and 1.
    tapCell(3);
    EXPECT_EQ(screenName(), Screen::VIEW) << "An empty cell has nothing to open";
}

TEST_F(FullScreenCamera, APinchZoomsAndAFingerThenPans)
{
    openMainGate();
    const QRect fitted = pictureArea();
    const QPoint middle = Hand::centreOf(full());

    // A larger picture would have another shape.
    server.holdBack("live-video-frame");
    // Fingers going from 100 to 300 pixels apart scale the picture by three.
    hand.pinch(middle, 100, 300);
    const QRect zoomed = pictureArea();
    EXPECT_NEAR(zoomed.height(), 3 * fitted.height(), 10);
    hand.drag(middle, middle + QPoint(120, -60), 1s);
    EXPECT_EQ(pictureArea().topLeft() - zoomed.topLeft(), QPoint(120, -60));

    // At its fitted size the picture would take such quick strokes as swipes to another camera;
    // zoomed in, they pan until the left edge meets the screen's.
    for (int drags = 0; drags < 4; ++drags)
        hand.drag(middle - QPoint(120, 0), middle + QPoint(120, 0), 60ms);
    EXPECT_EQ(pictureArea().left(), 0) << "The picture stops at its edge";
    // The camera choice opens by a long press on the fitted picture, but not on a zoomed one.
    hand.longPress(full());
    EXPECT_EQ(popupCount(), 0);

    // A tenfold reduction from 3 would give 0.3, but the scale stops at 1, where the picture has
    // its fitted place again.
    hand.pinch(middle, 400, 40);
    EXPECT_EQ(pictureArea(), fitted);
    EXPECT_TRUE(comesToShow({"Main Gate"})) << "No stroke over the zoomed picture counts as a swipe";
}

TEST_F(FullScreenCamera, TheWheelZoomsAboutThePointerAndAsksForMorePixels)
{
    openMainGate();
    const QRect fitted = pictureArea();
    const QPoint pointer(320, 100);
    hand.wheel(pointer, 1);
    EXPECT_NEAR(pictureArea().height(), 1.2 * fitted.height(), 1);
    // The distance from the pointer to the picture's top grows by the same 1.2 as the height, so
    // the point under the pointer stays where it is.
    EXPECT_NEAR(pointer.y() - pictureArea().top(), 1.2 * (pointer.y() - fitted.top()), 1);
    EXPECT_THAT(fetchedCameras(1), ElementsAre("Main Gate Original"));

    hand.wheel(pointer, -1);
    EXPECT_THAT(fetchedCameras(1), ElementsAre("Main Gate 4CIF"));
    // The place depends on the shape of the frame too, so it is exact again only once a 4CIF frame
    // has replaced the original one.
    EXPECT_TRUE(hurryUntil([&] { return pictureArea() == fitted; }));
}

TEST_F(FullScreenCamera, ALongPressChoosesAnotherCameraAndLeavesTheLayoutAlone)
{
    openMainGate();
    hand.longPress(full());
    EXPECT_THAT(textsIn(top()), ElementsAre("Cameras", "Harbour", "Lobby", "Main Gate", "Office",
                                            "Parking Lot", "Station", "Tennis Court", "Warehouse", "Cancel"));

    // The last row has to be scrolled into view.
    hand.drag(Hand::centreOf(findText("Parking Lot")), Hand::centreOf(findText("Harbour")), 1s);
    // Gives the list time to come to rest, so that the tap meets the row where it was found.
    run(2s);
    ASSERT_EQ(popupCount(), 1);
    tapText("Warehouse");
    EXPECT_TRUE(comesToShow({"Warehouse"}));

    // Warehouse was shown in full screen only: no cell has taken it, and the grid is still on its
    // first page.
    back();
    EXPECT_TRUE(comesToShow(FIRST_PAGE));
}

} // namespace
} // namespace tavio
