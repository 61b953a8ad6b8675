/*
 * Checks the arithmetic that places a picture in a cell, with zoom and panning, and the choice of
 * a stream quality for a size on screen. Zoom and panning are kept between calls, so the tests
 * chain several steps on one object.
 */
#include "tessel/widgets/PictureFit.h"

#include "support/Testing.h"

namespace tavio {
namespace {

using enum CameraStreamQuality;

constexpr QSizeF PICTURE{640, 480};
constexpr QSizeF CELL{400, 300};

TEST(PictureFit, KeepsTheAspectAndCentres)
{
    // The smaller ratio decides: for 1000 x 600 it is 600 / 480 = 1.25, giving 800 x 600 with 100
    // free on either side. An empty cell gives an empty place.
    const std::pair<QSizeF, QRectF> cases[] = {
        {CELL, {0, 0, 400, 300}},
        {{400, 400}, {0, 50, 400, 300}},
        {{1000, 600}, {100, 0, 800, 600}},
        {{0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& [cell, place] : cases)
        EXPECT_EQ(PictureFit().place(PICTURE, cell), place);
}

TEST(PictureFit, ZoomsAboutAPointAndDoesNotDriftAtItsLimits)
{
    PictureFit fit;
    fit.zoom(2, {100, 50}, CELL);
    EXPECT_EQ(fit.place(PICTURE, CELL), QRectF(-100, -50, 800, 600));

    // Zoom stops at 64, where the left edge is 100 - 64 * 100 = -6300. The next zoom, about
    // another point, must not shift the picture, as the scale no longer changes.
    fit.zoom(1000, {100, 50}, CELL);
    fit.zoom(2, {300, 200}, CELL);
    EXPECT_EQ(fit.place(PICTURE, CELL), QRectF(-6300, -3150, 64 * 400, 64 * 300));

    fit.zoom(0.001, {300, 200}, CELL);
    EXPECT_EQ(fit.place(PICTURE, CELL), QRectF(0, 0, 400, 300));
}

TEST(PictureFit, PansOnlyAsFarAsThePictureOverflows)
{
    // The picture becomes 500 x 375 in 400 x 400. It overflows by 100 across, so panning is cut to
    // 50, and not at all in height, so that part becomes 0. place() writes the cut values back.
    PictureFit fit{.scaling = 1.25, .panning = {900, -900}};
    EXPECT_EQ(fit.place(PICTURE, {400, 400}), QRectF(0, 12.5, 500, 375));
    EXPECT_EQ(fit.panning, QPointF(50, 0));
}

TEST(ChooseQuality, AutoIsTheSmallestThatCoversTheSizeOnScreen)
{
    // Both sides have to fit: one pixel more in either, as in 177 x 120 or 176 x 121, moves on
    // from CIFQ to CIF.
    const std::pair<QSizeF, CameraStreamQuality> cases[] = {
        {{176, 120}, CIFQ}, {{177, 120}, CIF},  {{176, 121}, CIF},      {{352, 240}, CIF},
        {{352, 241}, CIF4}, {{704, 576}, CIF4}, {{705, 100}, ORIGINAL}, {{3840, 2160}, ORIGINAL},
    };
    for (const auto& [size, quality] : cases) {
        EXPECT_EQ(chooseQuality(AUTO, size), quality) << size.width() << " x " << size.height();
        EXPECT_EQ(chooseQuality(FULL_HD, size), FULL_HD);
    }
}

} // namespace
} // namespace tavio
