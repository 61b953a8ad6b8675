/*
 * Creates controls with lists of style names and reads back the sizes, formats, skins and pixels
 * that result. Styles are applied from left to right, so a later one overrides an earlier one
 * where they set the same thing, and settings given directly come last. A name is looked up for
 * the exact kind of control, and one that is not found is passed over without stopping the rest.
 */
#include "tessel/skins/StyleSheet.h"

#include "support/ControlFixture.h"
#include "tessel/controls/DButton.h"
#include "tessel/controls/ListItem.h"

namespace tavio {
namespace {

using namespace props;
using StyleSheetTest = ControlFixture;

const PlainFill& fillOf(const std::shared_ptr<Skin>& skin)
{
    // Casting to a reference throws if the skin is of another type, which fails the test.
    return dynamic_cast<const PlainFill&>(*skin);
}

TEST_F(StyleSheetTest, StylesApplyInTheOrderOfTheirListAndSettingsLast)
{
    // Server-Header comes last and its size 18 replaces the 14 that H3 gives below, while the bold
    // from the front of the list is still in force.
    const TextFormat header = show<DText>({}, "Bold,H3,Server-Header").get_format();
    EXPECT_EQ(header.size, 18);
    EXPECT_EQ(header.color, 0xCCCCCCU);
    EXPECT_TRUE(header.font().bold());
    EXPECT_EQ(show<DText>({}, "H3,Bold").get_format().size, 14);
    EXPECT_EQ(show<ListItem>({size(100_pct, 48)}).get_size(), QSizeF(800, 48));
}

TEST_F(StyleSheetTest, ANameThatTheKindLacksIsSkipped)
{
    // The blank after the comma counts as part of the name, so " Bold" is not found.
    EXPECT_FALSE(show<DText>({}, "Default, Bold").get_format().font().bold());
    EXPECT_EQ(show<Button>({}, "Default,Archive-Step").get_size(), QSizeF(185, 40));
    EXPECT_EQ(show<DButton>({}, "Default,Full,Archive-Step").get_size(), QSizeF(64, 96));
    // Archive-Step makes a DButton 64 x 96, but here the size stays 185 x 40, the same as for a
    // Button: styles of the base class are not searched.
    EXPECT_EQ(show<ListItem>({}, "Default,Archive-Step").get_size(), QSizeF(185, 40))
        << "though it is a DButton";
}

TEST_F(StyleSheetTest, AFillChangesOneSkinOfOneWidget)
{
    auto& ptz = show<DButton>({text("Left")}, "Default,Ptz,Ptz-Icon");
    EXPECT_EQ(fillOf(ptz.get_skin()).color, 0x212121U);
    EXPECT_EQ(fillOf(ptz.get_skin()).alpha, 0.2);
    EXPECT_EQ(fillOf(ptz.skinPressed).alpha, 1);
    EXPECT_FALSE(ptz.get_label().get_visible());
    EXPECT_EQ(Hand::areaOf(ptz.get_ico()), QRect(0, 0, 52, 52));
    // A button made afterwards is still opaque, so the alpha of 0.2 went into a skin of its own
    // and not into one that buttons share.
    EXPECT_EQ(fillOf(show<DButton>().get_skin()).alpha, 1);
}

TEST_F(StyleSheetTest, RulesAreInsetAndSharpBetweenPixels)
{
    show<Widget>({top(10.4)}, "HRLight");
    show<Widget>({top(20)}, "HR");
    show<Widget>({top(30)}, "FullHRBlue");
    // The rule at 10.4 fills row 10 alone, with no blur into 9 or 11. HR runs from x = 10 to 789,
    // 10 pixels in from either side of the 800, while the blue one starts at the very edge and
    // ends after row 31.
    const std::pair<QPoint, QRgb> pixels[] = {
        {{400, 9}, 0},         {{400, 10}, 0xA9A9A9}, {{400, 11}, 0},      {{9, 20}, 0}, {{10, 20}, 0x282828},
        {{789, 20}, 0x282828}, {{790, 20}, 0},        {{0, 31}, 0x33B5E5}, {{0, 32}, 0},
    };
    for (const auto& [position, color] : pixels)
        EXPECT_EQ(colorAt(position), color) << position.x() << ", " << position.y();
}

TEST_F(StyleSheetTest, AMenuRowHasItsLabelAndIconAtOppositeEdges)
{
    auto& row = show<DButton>({text("More")}, "MenuItem");
    EXPECT_EQ(Hand::areaOf(row.get_label()).left(), 5);
    // QRect::right() is the last pixel inside, so 794 leaves 5 free pixels of 800, matching the 5
    // on the left.
    EXPECT_EQ(Hand::areaOf(row.get_ico()).right(), 794);
    EXPECT_FALSE(row.get_ico().get_raster().isNull());
}

} // namespace
} // namespace tavio
