/*
 * Tests which density of a picture an icon loads, how large it draws it, and what it shows when a
 * load fails. showAt puts the icon in a scaled holder, so that its size in units and in screen
 * pixels differ.
 */
#include "tessel/controls/DBmp.h"

#include "support/ControlFixture.h"

namespace tavio {
namespace {

using namespace props;

class DBmpTest : public ControlFixture {
protected:
    /// Its versions are 32, 48, 64 and 96 pixels square.
    static constexpr auto ICON = "ic_action_cancel.png";

    DBmp& showAt(double scale, QSizeF units, const QString& path)
    {
        auto& holder = show<Widget>();
        holder.setScale(scale);
        auto& icon = add<DBmp>(holder, DEFAULT_STYLE, {size(units.width(), units.height()), src(path)});
        stage.layoutNow();
        return icon;
    }
};

TEST_F(DBmpTest, TakesTheFirstDensityThatCoversItsPixelsOnTheScreen)
{
    // The larger side decides: 11 by 33 units at 1.5 are 16.5 by 49.5 pixels, and 49.5 is over 48,
    // so version 64 is taken and the raster cut to 16 by 49. At 156 pixels no version suffices,
    // and the largest serves.
    const struct {
        double scale;
        QSizeF units;
        int version;
        QSize raster;
    } cases[] = {
        {0.75, {32, 32}, 32, {24, 24}}, {1, {32, 32}, 32, {32, 32}}, {1, {33, 33}, 48, {33, 33}},
        {1.5, {32, 32}, 48, {48, 48}},  {2, {32, 10}, 64, {64, 20}}, {1.5, {11, 33}, 64, {16, 49}},
        {3, {52, 52}, 96, {156, 156}},
    };
    for (const auto& [scale, units, version, raster] : cases) {
        const DBmp& icon = showAt(scale, units, ICON);
        EXPECT_EQ(icon.choosePicture().width(), version) << units.height() << " at " << scale;
        EXPECT_EQ(icon.get_raster().size(), raster);
    }
}

TEST_F(DBmpTest, FallsBackOnThePlainPathAndElseKeepsWhatItShows)
{
    DBmp& icon = showAt(1, {21, 19}, "ui/android/img/checkbox.png");
    const QImage shown = icon.get_raster();
    EXPECT_EQ(shown.size(), QSize(21, 19));

    icon.set_src("no_such_picture.png");
    icon.refresh();
    EXPECT_EQ(icon.get_raster(), shown);
    // A width of 0.9 pixels is cut to 0, which leaves nothing to draw.
    EXPECT_TRUE(showAt(1, {0.9, 32}, ICON).get_raster().isNull());
}

} // namespace
} // namespace tavio
