/*
 * Checks which pixels a paint touches and when a repaint happens. The first test renders the
 * window onto a page of a colour that nothing uses, so a pixel still in that colour was skipped by
 * every widget and by the background. The second counts the viewport's own paints while the clock
 * is moved by hand.
 */
#include "support/PaintWatch.h"
#include "support/StageFixture.h"

namespace tavio {
namespace {

using namespace props;

constexpr QRgb GROUND = 0x00A000;
constexpr QRgb MARK = 0xFF0000;
constexpr QRgb UNTOUCHED = 0xFF00FF;

/// Says that it fills itself with opaque colour, and paints nothing: what shows there was painted beneath it.
class Shutter final : public Widget {
public:
    using Widget::Widget;

    // The answer is in the viewport's pixels and leaves out clipping by ancestors: here it reaches
    // to 475, although the ground ends at 400.
    QRectF coveredArea() const override
    {
        return deviceTransform(get_stage().viewportTransform()).mapRect(get_rect());
    }
};

class PaintingTest : public StageFixture {
protected:
    /// One paint of the whole window, onto a page of a colour that nothing paints.
    QImage paintedPage()
    {
        QImage page(stage.viewport()->size(), QImage::Format_RGB32);
        page.fill(UNTOUCHED);
        // DrawChildren alone leaves out the window background, which could otherwise cover the
        // page's colour.
        stage.viewport()->render(&page, {}, {}, QWidget::DrawChildren);
        return page;
    }

    // An RGB32 pixel reads with full alpha, which the colour constants lack.
    static QRgb colourAt(const QImage& page, QPoint position) { return page.pixel(position) & RGB_MASK; }
};

TEST_F(PaintingTest, NothingBeneathAnOpaqueWidgetIsPaintedButAllAroundAndAboveIt)
{
    // At a scale of 1.5 the ground lies from (100, 100) to (400, 250), and the shutter over it from
    // (175, 130) to (475, 190), but the ground clips it at 400.
    auto& ground = show<Widget>({left(100), top(100), size(200, 100), fill(GROUND),
                                 child<Shutter>({name("shutter"), left(50), top(20), size(200, 40)}),
                                 child<Widget>({left(60), top(25), size(10, 10), fill(MARK)})});
    ground.setScale(1.5);
    ground.set_overflow(false);
    stage.layoutNow();

    const QImage page = paintedPage();
    EXPECT_EQ(colourAt(page, {176, 131}), UNTOUCHED);
    EXPECT_EQ(colourAt(page, {300, 150}), UNTOUCHED);
    EXPECT_EQ(colourAt(page, {399, 189}), UNTOUCHED);
    // The mark was added after the shutter and lies from (190, 137.5) to (205, 152.5).
    EXPECT_EQ(colourAt(page, {195, 145}), MARK) << "What lies above it is painted";
    EXPECT_EQ(colourAt(page, {174, 131}), GROUND);
    EXPECT_EQ(colourAt(page, {200, 190}), GROUND);
    // Were the shutter's area used without the clip, this pixel would be left unpainted.
    EXPECT_EQ(colourAt(page, {401, 150}), 0U) << "Beyond its clip, the stage's own black";
    EXPECT_EQ(colourAt(page, {50, 50}), 0U);

    auto& shutter = find("shutter");
    // The slightest transparency must end the covering, and so must hiding.
    shutter.setOpacity(0.99);
    EXPECT_EQ(colourAt(paintedPage(), {300, 150}), GROUND) << "A fade lets what lies beneath show";
    shutter.setOpacity(1);
    shutter.set_visible(false);
    EXPECT_EQ(colourAt(paintedPage(), {300, 150}), GROUND);
}

TEST_F(PaintingTest, ARepaintWaitsForTheNextFrameAndTakesAlongWhateverChangesUntilThen)
{
    auto& first = show<Widget>({left(0), top(0), size(100, 100), fill(GROUND)});
    auto& second = show<Widget>({left(300), top(0), size(100, 100), fill(GROUND)});
    PaintWatch watch(*stage.viewport());
    const auto paintsNow = [&] {
        // Several turns give a repaint that came too early, or through further posted events, the
        // chance to show.
        for (int turn = 0; turn < 8; ++turn)
            processEvents();
        return watch.count();
    };
    paintsNow();
    // Drops the paints from showing the widgets, so that the count starts at 0.
    watch.take();

    first.repaintAtNextFrame();
    EXPECT_EQ(paintsNow(), 0);
    second.repaintAtNextFrame();
    first.repaintAtNextFrame();
    EXPECT_EQ(paintsNow(), 0);

    clock.tick();
    EXPECT_EQ(paintsNow(), 1);
    const QRegion painted = watch.take();
    // The two squares without the gap between them must lie within the painted region; painting
    // more is allowed.
    EXPECT_TRUE((QRegion(0, 0, 400, 100) - QRegion(100, 0, 200, 100) - painted).isEmpty());
    clock.tick();
    EXPECT_EQ(paintsNow(), 0);
}

} // namespace
} // namespace tavio
