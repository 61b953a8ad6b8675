/*
 * Compares the embedded pictures and fonts with what Qt reads from the same resource files.
 * Pictures are found by listing the resource root, so a new one is covered without a change here.
 */
#include "toolkit/Embedded.h"

#include "platform/Resources.h"
#include "support/Testing.h"

#include <QDir>
#include <QRawFont>
#include <QRegularExpression>

namespace tavio {
namespace {

TEST(EmbeddedTest, PicturesAreTheVeryPixelsThatQtReads)
{
    const QRegularExpression drawing("^ASSET_(x*h?m?dpi)_(.+)_png$");
    int count = 0;
    // ASSET_xhdpi_some_name_png becomes xhdpi/some_name.png; identifiers of another form are
    // passed over.
    for (const QString& identifier : QDir(":/").entryList()) {
        const auto match = drawing.match(identifier);
        if (!match.hasMatch())
            continue;
        const QString path = match.captured(1) + u'/' + match.captured(2) + ".png";
        const QImage expected = QImage::fromData(*findResource(path), "PNG");
        // QImage counts images of different formats as unequal, hence the conversion.
        EXPECT_TRUE(embeddedPicture(path) == expected.convertToFormat(QImage::Format_ARGB32_Premultiplied))
            << path.toStdString();
        ++count;
    }
    // Without this, a pattern that matched nothing would let the loop pass unnoticed.
    EXPECT_GT(count, 40);
    EXPECT_TRUE(embeddedPicture("mdpi/no such picture.png").isNull());
}

TEST(EmbeddedTest, EachFontFileGivesItsOwnWeight)
{
    for (const char* path : {"ui/android/fonts/regular.ttf", "ui/android/fonts/bold.ttf"}) {
        const QFont font = embeddedFont(path);
        EXPECT_EQ(font.weight(), QRawFont(*findResource(path), 12).weight()) << path;
        // An inexact match would mean that Qt had put another font in its place.
        EXPECT_TRUE(QFontInfo(font).exactMatch()) << path;
    }
    EXPECT_EQ(embeddedFont("ui/android/fonts/bold.ttf").weight(), QFont::Bold);
}

} // namespace
} // namespace tavio
