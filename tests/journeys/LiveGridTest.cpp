/*
 * Drives the live grid through whole journeys against a demo server and checks what appears and
 * which pictures are requested. The fixture's hand swipes, drags and zooms, and each result is
 * read either from the cells on screen or from the requests that reached the server. Both views
 * matter, as a page can look right while the wrong resolution is being fetched.
 */
#include "support/ViewingFixture.h"

#include <algorithm>

namespace tavio {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct LiveGrid : ViewingFixture {
    // Gives the first page's titles in page order, each with the resolution after a space, as in
    // "Lobby CIF".
    QStringList firstPageAt(const QString& resolution) const
    {
        QStringList cameras;
        for (const QString& title : FIRST_PAGE)
            cameras += title + ' ' + resolution;
        return cameras;
    }

    int columns() const
    {
        const auto cells = cellsShown();
        // Cells whose top edge equals that of cell 0 form the first row, so their number is the
        // number of columns. Empty cells count too, which lets this work on a page that is only
        // partly filled.
        return static_cast<int>(std::ranges::count(cells, Hand::areaOf(cell(0)).top(), [](const auto* other) {
            return Hand::areaOf(*other).top();
        }));
    }
};

TEST_F(LiveGrid, ShowsSixMovingCamerasInTitleOrder)
{
    startOn(server);
    ASSERT_TRUE(comesToShow(FIRST_PAGE));
    EXPECT_TRUE(shows("Head Office"));

    run(1s); // From here on, nothing fades.
    for (const CameraCell* shown : cellsShown()) {
        const QImage before = pictureOf(*shown);
        EXPECT_TRUE(hurryUntil([&] { return pictureOf(*shown) != before; }));
    }
}

TEST_F(LiveGrid, AsksForTheResolutionThatTheSizeOnScreenCallsFor)
{
    // Pixels count, not units: here there are two to each.
    device.device.dpi = 320;
    startOn(server, {960, 640});
    EXPECT_EQ(fetchedCameras(6), firstPageAt("CIF"));
    resize({1280, 640});
    EXPECT_EQ(fetchedCameras(6), firstPageAt("4CIF"));
    resize({560, 420});
    EXPECT_EQ(fetchedCameras(6), firstPageAt("QCIF"));
}

TEST_F(LiveGrid, SwipesToTheSecondPageAndBack)
{
    startOn(server);
    hand.swipe(cell(1), 1);
    hand.drag(Hand::centreOf(cell(1)), Hand::centreOf(cell(0)), 1s);
    EXPECT_TRUE(comesToShow(FIRST_PAGE)) << "There is no page before the first, and a slow drag is no swipe";

    hand.swipe(cell(1), -1);
    EXPECT_TRUE(comesToShow(SECOND_PAGE));
    // The second page is the last and holds just two cameras, so another swipe onward must leave
    // it in place.
    hand.swipe(cell(1), -1);
    EXPECT_THAT(fetchedCameras(2), ElementsAre("Tennis Court CIF", "Warehouse CIF"));

    // Cell 4 has no camera on this page, yet a swipe that starts there still turns it.
    hand.swipe(cell(4), 1);
    EXPECT_TRUE(comesToShow(FIRST_PAGE));
    EXPECT_EQ(fetchedCameras(6), firstPageAt("CIF"));
}

TEST_F(LiveGrid, ADragOverAZoomedCellTurnsNoPage)
{
    startOn(server);
    hand.wheel(Hand::centreOf(cell(1)), 1);
    hand.swipe(cell(1), -1);
    EXPECT_TRUE(comesToShow(FIRST_PAGE));
    // Zoom belongs to one cell, so the same swipe over another cell turns the page.
    hand.swipe(cell(4), -1);
    EXPECT_TRUE(comesToShow(SECOND_PAGE));
}

TEST_F(LiveGrid, KeepsItsPageWhenTheDeviceTurnsAndAfterARestart)
{
    startOn(server);
    hand.swipe(cell(1), -1);
    EXPECT_EQ(columns(), 3);

    resize(PORTRAIT);
    EXPECT_TRUE(comesToShow(SECOND_PAGE));
    EXPECT_EQ(columns(), 2);
    EXPECT_TRUE(find("dropdown_btn").isVisible());
    EXPECT_FALSE(find("view_btn").isVisible());

    start();
    connectTo("Head Office");
    EXPECT_TRUE(comesToShow(SECOND_PAGE));
}

TEST_F(LiveGrid, FetchesNothingForAHiddenScreen)
{
    startOn(server);
    tapCell(1);
    EXPECT_THAT(fetchedCameras(1), ElementsAre("Lobby 4CIF"));
    back();
    EXPECT_EQ(fetchedCameras(6), firstPageAt("CIF"));

    back();
    const Date left = device.clock.date();
    // Closed sessions alone would prove little. The 3 s beyond leaving give a grid that is still
    // polling time to ask again.
    EXPECT_TRUE(hurryUntil([&] { return server.openSessions() == 0 && device.clock.date() > left + 3s; }));
    EXPECT_THAT(pictureRequestsAfter(left), IsEmpty());
}

} // namespace
} // namespace tavio
