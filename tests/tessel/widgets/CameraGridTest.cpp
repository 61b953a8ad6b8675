/*
 * Lays camera cells out in a grid and checks their places, their reuse when the page changes and
 * the gestures they report. Cells are numbered row by row, and in portrait the columns and rows of
 * the layout change places. The grid keeps cells it does not need, hidden and stopped, so a
 * reference to one outlives a smaller layout.
 */
#include "tessel/widgets/CameraGrid.h"

#include "broadcast/ViewLayout.h"
#include "support/ControlFixture.h"

namespace tavio {
namespace {

using enum Orientation;

class CameraGridTest : public ControlFixture {
protected:
    void layOut(int width, int height) { grid.setLayout(std::make_shared<ViewLayout>(width, height)); }

    CameraGrid& grid = show<CameraGrid>();
};

TEST_F(CameraGridTest, CellsShareWhatTheGapsLeaveAndTurnWithTheDevice)
{
    // A gap of 8 surrounds each cell. For 3 x 2 in 992 x 600 a cell is (992 - 4 * 8) / 3 = 320
    // wide and (600 - 3 * 8) / 2 = 288 high, so index 4, the middle of the second row, starts at
    // 336, 304. Where the gaps alone exceed the area, as in 20 x 20, the size is 0 and not
    // negative.
    const struct {
        Orientation orientation;
        QSize area;
        QSize layout;
        int index;
        QRectF place;
    } cases[] = {
        {LANDSCAPE, {992, 600}, {3, 2}, 4, {336, 304, 320, 288}},
        {PORTRAIT, {600, 992}, {3, 2}, 3, {304, 336, 288, 320}},
        {PORTRAIT, {600, 992}, {3, 2}, 4, {8, 664, 288, 320}},
        {LANDSCAPE, {800, 600}, {1, 1}, 0, {8, 8, 784, 584}},
        {LANDSCAPE, {20, 20}, {2, 2}, 3, {16, 16, 0, 0}},
    };
    for (const auto& [orientation, area, layout, index, place] : cases) {
        layOut(layout.width(), layout.height());
        grid.setOrientation(orientation);
        props::size(area.width(), area.height())(grid);
        // Places are worked out during layout, so it has to run before they are read.
        stage.layoutNow();
        const CameraCell& cell = grid.getCellAt(index);
        EXPECT_EQ(QRectF(cell.pos(), cell.get_size()), place);
    }
}

TEST_F(CameraGridTest, ASmallerPagePutsItsSpareCellsAsideForLater)
{
    layOut(2, 2);
    const CameraCell& last = grid.getCellAt(3);
    layOut(1, 1);
    EXPECT_FALSE(last.get_visible() || last.get_isPlaying());

    layOut(2, 2);
    EXPECT_TRUE(last.get_visible() && last.get_isPlaying());
    EXPECT_EQ(grid.get_cells().size(), 4U);
}

TEST_F(CameraGridTest, ReportsClicksAndFastSwipesWithTheirCell)
{
    layOut(2, 2);
    log.follow(grid.onCellClick, "click");
    log.follow(grid.onCellLongClick, "long");
    grid.onSwipe.add(this, [this](int direction, std::optional<int> cell) {
        log.note(QString("swipe %1 over %2").arg(direction).arg(cell ? QString::number(*cell) : "none"));
    });
    hand.tap(grid.getCellAt(1));
    hand.longPress(grid.getCellAt(2));
    EXPECT_EQ(log.take(), "click 1, long 2");

    // A fast swipe to the left gives 1 and one to the right -1, with the cell where it began. The
    // second drag is too slow to count. The third begins at x = 400, in the gap between the
    // columns, so it has no cell.
    hand.drag({700, 450}, {100, 450}, 120ms);
    hand.drag({100, 100}, {300, 100}, 600ms);
    hand.drag({400, 100}, {700, 100}, 120ms);
    EXPECT_EQ(log.take(), "swipe 1 over 3, swipe -1 over none");
}

} // namespace
} // namespace tavio
