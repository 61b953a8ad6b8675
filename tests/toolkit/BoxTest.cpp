/*
 * Checks where HBox and VBox place and size their children, by comparing exact rectangles. The
 * tests show a box on the fixture's stage, change a property, a child or the window, and read the
 * places again. After a window resize, events are processed first; after a change to the box or a
 * child, the new places are read straight away.
 */
#include "toolkit/Box.h"

#include "support/StageFixture.h"

namespace tavio {
namespace {

using namespace props;
using BoxTest = StageFixture;

TEST_F(BoxTest, AlignsItsLineInsideItsPadding)
{
    const struct {
        Align horizontal;
        Align vertical;
        QPointF first;
        QPointF second;
    } cases[] = {
        {LEFT, TOP, {10, 10}, {55, 10}},
        {CENTER, MIDDLE, {47.5, 40}, {92.5, 30}},
        {RIGHT, BOTTOM, {85, 70}, {130, 50}},
        {ANCHORED, ANCHORED, {0, 0}, {137, 7}},
    };
    // The line is 40 + 5 + 60 = 105 wide in an inner width of 180, so CENTER starts it at 10 +
    // 37.5 = 47.5. ANCHORED ignores padding and gap: right(3) puts b at 200 - 3 - 60 = 137.
    auto& box = show<HBox>({size(200, 100), padding(10), gap(5), child<Widget>({name("a"), size(40, 20)}),
                            child<Widget>({name("b"), size(60, 40), right(3), top(7)})});
    for (const auto& [horizontal, vertical, first, second] : cases) {
        align(horizontal, vertical)(box);
        EXPECT_EQ(placeOf("a"), QRectF(first, QSizeF(40, 20)));
        EXPECT_EQ(placeOf("b"), QRectF(second, QSizeF(60, 40)));
    }
}

TEST_F(BoxTest, SharesTheRestAndFollowsTheWindow)
{
    show<VBox>({fullSize(), gap(10), child<Widget>({name("bar"), size(50_pct, 80)}),
                child<Widget>({name("a"), size(100_pct, REST)}),
                child<Widget>({name("b"), size(100_pct, REST), maxW(500)})});
    // The rest is 600 - 80 - 2 * 10 = 500, so a and b get 250 each; b is held to 500 wide and
    // centred at 150.
    EXPECT_EQ(placeOf("bar"), QRectF(200, 0, 400, 80));
    EXPECT_EQ(placeOf("a"), QRectF(0, 90, 800, 250));
    EXPECT_EQ(placeOf("b"), QRectF(150, 350, 500, 250));

    stage.resize(400, 300);
    processEvents();
    EXPECT_EQ(placeOf("b"), QRectF(0, 200, 400, 100));

    // The bar and two gaps need 100 of these 90, and the negative rest must become 0.
    stage.resize(400, 90);
    processEvents();
    EXPECT_EQ(placeOf("b").height(), 0);
}

TEST_F(BoxTest, GrowsWithWhatStandsInItsLineHoweverDeep)
{
    show<VBox>({name("outer"), padding(5),
                child<HBox>({gap(10), child<Widget>({size(30, 20)}),
                             child<Widget>({name("late"), size(40, 50), hidden()}),
                             child<Widget>({overlay(), size(500, 500)})})});
    // A hidden child and an overlay add neither size nor gap: 30 + 2 * 5 = 40.
    EXPECT_EQ(placeOf("outer").size(), QSizeF(40, 30));

    find("late").set_visible(true);
    EXPECT_EQ(placeOf("outer").size(), QSizeF(90, 60));

    find("late").free();
    EXPECT_EQ(placeOf("outer").size(), QSizeF(40, 30));
}

TEST_F(BoxTest, PushesChildrenApartOrMakesThemEqual)
{
    auto& box = show<HBox>({size(200, 20), padding(10, 0), gap(4), child<Widget>({name("a"), size(30, 20)}),
                            child<Widget>({name("b"), size(50, 20)})});
    box.set_apart(true);
    EXPECT_EQ(placeOf("a"), QRectF(10, 0, 30, 20));
    EXPECT_EQ(placeOf("b"), QRectF(140, 0, 50, 20));

    // Equal shares override the children's own widths: (180 - 4) / 2 = 88.
    box.set_equalChildren(true);
    EXPECT_EQ(placeOf("b"), QRectF(102, 0, 88, 20));
}

TEST_F(BoxTest, ALongTextGivesWayToItsNeighbour)
{
    show<HBox>({size(200, 20), child<Text>({name("title"), text(QString(200, u'W'))}),
                child<Widget>({name("icon"), size(30, 20)})});
    EXPECT_EQ(placeOf("title").width(), 170);
    EXPECT_EQ(placeOf("icon"), QRectF(170, 0, 30, 20));
}

} // namespace
} // namespace tavio
