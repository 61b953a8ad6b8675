/*
 * Checks that assets are found whether their path is written with slashes, dots or underscores,
 * and that pictures are shared through the cache alone.
 */
#include "core/Assets.h"

#include "support/Testing.h"

namespace tavio {
namespace {

TEST(AssetsTest, FindsAFileByItsIdentifierOrNamesThePathThatIsMissing)
{
    EXPECT_TRUE(Assets::getText("translation_out._monitor/localized").contains("Annuleren"));
    EXPECT_EQ(Assets::getFont("ui/android/fonts/bold.ttf").familyName(), "Roboto");
    EXPECT_FALSE(Assets::exists("x/y.bin"));
    EXPECT_THAT([] { Assets::getBitmapData("x/y.bin"); },
                testing::ThrowsMessage<MissingAsset>(testing::StrEq("No asset: x/y.bin")));
}

TEST(AssetsTest, SharesAPictureOnlyThroughTheCache)
{
    const QString path = "mdpi/ic_action_snapshot.png";
    const QImage own = Assets::getBitmapData(path, false);
    const QImage cached = Assets::getBitmapData(path);
    ASSERT_FALSE(own.isNull());
    // Qt gives copies that share one image the same cacheKey(), so different keys mean separate
    // pictures.
    EXPECT_NE(own.cacheKey(), cached.cacheKey());
    EXPECT_EQ(Assets::getBitmapData("mdpi_ic_action_snapshot_png").cacheKey(), cached.cacheKey());
    EXPECT_NE(Assets::getBitmapData(path, false).cacheKey(), cached.cacheKey());
}

} // namespace
} // namespace tavio
