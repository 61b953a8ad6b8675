/*
 * Checks how cameras are assigned to cells and how layouts are chosen, saved and erased, on a grid
 * of six cells for eight cameras. The outcome is read as a list of titles, cell by cell, with an
 * empty string for a cell without a camera. What has to outlast a run is looked at after a new
 * start, so it can come only from what was stored.
 */
#include "support/ViewingFixture.h"

namespace tavio {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

struct Layouts : ViewingFixture {
    void SetUp() override { startOn(server); }

    void restart()
    {
        start();
        connectTo("Head Office");
    }

    // Leaves the outcome open, since the name may be refused; callers check for a closed dialog or
    // a message.
    void askToSaveAs(const QString& name)
    {
        chooseLayout("Add Current");
        tap("layoutName_txt");
        hand.type(name);
        tapText("Add");
    }

    /// Scrolls the open layout choice to its end, and gives the rows of the saved layouts.
    QStringList savedRows()
    {
        hand.drag(Hand::centreOf(findText("3 x 2")), Hand::centreOf(findText("1 x 1")), 1s);
        run(2s);
        // The first four rows are the fixed grid sizes, from 1 x 1 to 3 x 2; the saved layouts
        // follow.
        return textsIn(find("viewList_container")).mid(4);
    }
};

TEST_F(Layouts, ACameraIsAssignedByButtonOrLongPressAndLeavesItsOldCell)
{
    tap("camera_btn");
    tapText("Lobby");
    EXPECT_TRUE(shows("Select camera"));
    EXPECT_THAT(outlinedCells(), SizeIs(6));
    tapCell(5);
    EXPECT_EQ(screenName(), Screen::VIEW);
    EXPECT_THAT(outlinedCells(), IsEmpty());
    // Lobby moves from cell 1 to cell 5. It takes the place of Station, and its old cell stays
    // empty instead of the others moving up.
    EXPECT_TRUE(comesToShow({"Harbour", "", "Main Gate", "Office", "Parking Lot", "Lobby"}));

    // A long press settles the cell first, so the camera goes there at once with no cell left to
    // choose.
    hand.longPress(cell(1));
    tapText("Harbour");
    const QStringList assigned{"", "Harbour", "Main Gate", "Office", "Parking Lot", "Lobby"};
    EXPECT_TRUE(comesToShow(assigned));

    start();
    tapText("Head Office");
    ASSERT_TRUE(hurryUntil([&] { return screenName() == Screen::VIEW; }));
    EXPECT_TRUE(comesToShow(assigned));
}

TEST_F(Layouts, ACameraGoesToThePageThatIsShownWhenItsCellIsTapped)
{
    tap("camera_btn");
    tapText("Lobby");
    // The camera waiting for a cell survives the change of page, and the cells of the new page are
    // outlined in turn.
    hand.swipe(cell(1), -1);
    run(1s);
    EXPECT_THAT(outlinedCells(), SizeIs(6));
    tapCell(2);
    EXPECT_TRUE(comesToShow({"Tennis Court", "Warehouse", "Lobby", "", "", ""}));
    hand.swipe(cell(1), 1);
    EXPECT_TRUE(comesToShow({"Harbour", "", "Main Gate", "Office", "Parking Lot", "Station"}));
}

TEST_F(Layouts, ADismissedCameraChoiceLeavesNoRequestBehind)
{
    hand.longPress(cell(0));
    tapText("Cancel");
    hand.longPress(cell(2));
    back();
    tap("camera_btn");
    back();
    ASSERT_EQ(popupCount(), 0);

    // Had one of the dismissed requests survived, Lobby would go to cell 0 or 2, or the cells
    // would be outlined for a choice.
    hand.longPress(cell(5));
    tapText("Lobby");
    EXPECT_THAT(outlinedCells(), IsEmpty());
    EXPECT_TRUE(comesToShow({"Harbour", "", "Main Gate", "Office", "Parking Lot", "Lobby"}));
}

TEST_F(Layouts, AGridSizeOpensOnThePageOfTheFirstCameraInView)
{
    // The second page begins with Tennis Court, at index 6. In pages of four that index falls on
    // the page from 4 to 7, which begins with Parking Lot. Index 4 then begins a page of two and a
    // page of one as well, and in pages of six it falls on the first.
    hand.swipe(cell(1), -1);
    chooseLayout("2 x 2");
    EXPECT_TRUE(comesToShow({"Parking Lot", "Station", "Tennis Court", "Warehouse"}));
    chooseLayout("2 x 1");
    EXPECT_TRUE(comesToShow({"Parking Lot", "Station"}));
    chooseLayout("1 x 1");
    EXPECT_THAT(fetchedCameras(1), ElementsAre("Parking Lot 4CIF"));
    chooseLayout("3 x 2");
    EXPECT_TRUE(comesToShow(FIRST_PAGE));
}

TEST_F(Layouts, InPortraitTheDropdownLeadsToBothChoices)
{
    resize(PORTRAIT);
    tap("dropdown_btn");
    tapText("Views");
    tapText("1 x 1");
    EXPECT_TRUE(comesToShow({"Harbour"}));

    tap("dropdown_btn");
    tapText("Cameras");
    tapText("Office");
    EXPECT_FALSE(shows("Select camera")) << "A single cell needs no choosing";
    EXPECT_TRUE(comesToShow({"Office"}));
}

TEST_F(Layouts, ALayoutIsSavedChosenAndErased)
{
    chooseLayout("2 x 1");
    // Moves on from Harbour and Lobby to Main Gate and Office, so that the layout is saved on its
    // second page.
    hand.swipe(cell(0), -1);
    askToSaveAs("Gate");
    EXPECT_EQ(popupCount(), 0);
    chooseLayout("3 x 2");
    // The name alone decides, although this layout has another size. The dialog stays open with
    // the text in it, so that an added s makes it Gates.
    askToSaveAs("Gate");
    EXPECT_TRUE(shows("Layout with the same name already exists!"));
    run(4s);
    tap("layoutName_txt");
    hand.key(Qt::Key_End);
    hand.type("s");
    tapText("Add");

    restart();
    tap("view_btn");
    EXPECT_THAT(savedRows(), ElementsAre("Gate (2 x 1)", "Gates (3 x 2)"));
    tapText("Gate (2 x 1)");
    // The page was saved along with the size; otherwise Harbour and Lobby would show.
    EXPECT_TRUE(comesToShow({"Main Gate", "Office"}));

    tap("view_btn");
    // The long press on the row brings up its erase button, which is tapped twice before the row
    // is gone.
    hand.longPress(findText("Gate (2 x 1)"));
    tap("layoutErase_btn");
    tap("layoutErase_btn");
    EXPECT_THAT(savedRows(), ElementsAre("Gates (3 x 2)"));

    restart();
    EXPECT_TRUE(comesToShow({"Main Gate", "Office"})) << "The grid keeps the layout that was erased";
    tap("view_btn");
    EXPECT_THAT(savedRows(), ElementsAre("Gates (3 x 2)"));
}

} // namespace
} // namespace tavio
