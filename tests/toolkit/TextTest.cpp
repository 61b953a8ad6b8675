/*
 * Checks text by measuring the pixels it leaves on the screen and comparing them with the size
 * that the widget claims. White text on the stage's black makes every pixel that is not black
 * count as ink. Limits are loose where the font's own side bearings and line spacing come in.
 */
#include "toolkit/Text.h"

#include "support/StageFixture.h"

namespace tavio {
namespace {

using namespace props;

class TextTest : public StageFixture {
protected:
    // The caller's settings come last, so they can override the defaults.
    Text& showText(const QString& content, const Settings<Text>& settings = {})
    {
        return show<Text>({face("ui/android/fonts/regular.ttf"), fontSize(20), colour(0xFFFFFF),
                           text(content), all(settings)});
    }

    /// Around every pixel that is not black.
    QRect inkedArea()
    {
        const QImage screen = stage.grab({0, 0, 800, 200}).toImage();
        // Uniting a null rectangle with a pixel gives that pixel alone, so no corner of the screen
        // slips in; with no ink the result stays null.
        QRect area;
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                if ((screen.pixel(x, y) & RGB_MASK) != 0)
                    area |= QRect(x, y, 1, 1);
            }
        }
        return area;
    }
};

TEST_F(TextTest, MarkupIsDrawnLetterForLetter)
{
    const Text& title = showText("<b>Gate</b><br>&amp;");
    // Read as markup, this would be a short word above a single sign, far narrower than 150.
    EXPECT_GT(title.get_width(), 150);
    EXPECT_NEAR(inkedArea().width(), title.get_width(), 8);
    EXPECT_LE(inkedArea().height(), title.get_height());
}

TEST_F(TextTest, WhatDoesNotFitEndsInAnEllipsisUntilThereIsRoom)
{
    Text& title = showText("The camera over the north gate", {w(120)});
    EXPECT_TRUE(title.get_label().get_shownText().endsWith(u'…'));
    EXPECT_LE(inkedArea().right(), 120);

    title.set_width(400);
    // The shown text follows the new width at the next layout.
    stage.layoutNow();
    EXPECT_EQ(title.get_label().get_shownText(), "The camera over the north gate");
    EXPECT_GT(inkedArea().right(), 240);
}

TEST_F(TextTest, AWrappingTextGrowsDownwardsEvenWithoutBlanks)
{
    // One unbroken word must be broken between its letters to stay within 200.
    const Text& message = showText(QString(30, u'W'), {w(200), wraps()});
    EXPECT_GT(message.get_height(), 60);
    EXPECT_LE(inkedArea().right(), 200);
    EXPECT_NEAR(inkedArea().bottom(), message.get_height(), 10);
}

TEST_F(TextTest, ALineBreakCountsUnlessTheTextIsOneLine)
{
    const double line = showText("North").get_height();
    // All three texts share one font and size, so heights can be compared exactly.
    EXPECT_EQ(showText("North\ngate").get_height(), 2 * line);
    EXPECT_EQ(showText("North\ngate", {oneLine()}).get_height(), line);
}

TEST_F(TextTest, NoKindOfLineBreakMakesAOneLineTextSpill)
{
    // Line feed, carriage return, and Unicode's line and paragraph separators.
    for (const QChar lineBreak : {u'\n', u'\r', u'\u2028', u'\u2029'}) {
        Text& title = showText(QString("North") + lineBreak + "gate", {oneLine()});
        EXPECT_LE(inkedArea().bottom(), title.get_height()) << int{lineBreak.unicode()};
        // The next round measures the same area, so this text's ink must be gone.
        title.free();
    }
}

} // namespace
} // namespace tavio
