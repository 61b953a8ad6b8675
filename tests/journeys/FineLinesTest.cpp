#include "support/FineLines.h"

#include "demo_server/Pictures.h"
#include "support/ViewingFixture.h"

namespace tavio {
namespace {

struct Surface {
    const char* name;
    QSize size;
    double dpi;
    QSize chart;

    /// In pixels of the chart.
    int lineWidth = 1;
};

/// Every camera films the same chart of fine lines. Lying, full screen decodes it whole and the grid at 1/4,
/// so that the filter alone makes the difference; upright at 1/4 and 1/8, with the screen at 1.5 pixels a
/// unit. With lines two pixels wide, full screen decodes them at 1/2 into lines of one pixel, which the
/// filter alone keeps from moiré. (At 1/2 the reduction itself would alias the finest lines.)
class FineLines : public ViewingFixture, public testing::WithParamInterface<Surface> {
protected:
    FineLines()
        : ViewingFixture({.readyMadePictures = {chart()}})
    {
    }

    void SetUp() override
    {
        device.device.dpi = GetParam().dpi;
        startOn(server, GetParam().size);
    }

    static QByteArray chart()
    {
        const Surface& surface = GetParam();
        const QImage lines = fineLines(surface.chart / surface.lineWidth).scaled(surface.chart);
        return demo::encodeJpeg(lines, 95);
    }

    /// In grey levels, from an area-averaged downscale of the chart, over the middle of the picture where
    /// nothing lies on it.
    double distanceOf(const CameraCell& cell)
    {
        const QRect area = Hand::areaOf(cell.get_display());
        const QImage expected =
            areaAverage(device.decoder.decodeWhole(server.options().readyMadePictures.front()), area.size());
        const QRect middle(area.width() / 4, area.height() / 4, area.width() / 2, area.height() / 2);
        return greyDistance(stage.grab(middle.translated(area.topLeft())).toImage(), expected.copy(middle));
    }

    [[nodiscard]] bool comesClose(const CameraCell& cell)
    {
        return hurryUntil([&] { return distanceOf(cell) < 6; });
    }
};

TEST_P(FineLines, AreShownAsTheirAreaAverageInTheGridAndFullScreenAndAgainAfterAPinch)
{
    for (const CameraCell* cell : cellsShown())
        EXPECT_TRUE(comesClose(*cell)) << distanceOf(*cell);

    tapCell(2); // A camera without zoom buttons in the middle of its picture.
    ASSERT_EQ(screenName(), Screen::FULLSCREEN);
    const auto& full = find<CameraCell>("fullscreenCell");
    EXPECT_TRUE(comesClose(full)) << distanceOf(full);

    // With no new frame, what is shown after the gesture is the last one decoded again.
    server.holdBack("live-video-frame");
    const QPoint middle = Hand::centreOf(full);
    hand.pinch(middle, 60, 150);
    hand.pinch(middle, 150, 60);
    ASSERT_NEAR(full.get_scaling(), 1, 0.01);
    EXPECT_TRUE(comesClose(full)) << distanceOf(full);
}

INSTANTIATE_TEST_SUITE_P(, FineLines,
                         testing::Values(Surface{"Lying", {640, 400}, 96, {960, 540}},
                                         Surface{"Upright", {400, 640}, 240, {1920, 1080}},
                                         Surface{"LyingWithWideLines", {640, 400}, 96, {1920, 1080}, 2}),
                         [](const auto& screen) { return screen.param.name; });

} // namespace
} // namespace tavio
