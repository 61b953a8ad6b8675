/*
 * Works out where a zoomed and panned picture lies in its cell, and which quality suits its size.
 * zoom does not know the picture's size, so the panning it leaves may go too far until place
 * clamps it and stores it back.
 */
#include "tessel/widgets/PictureFit.h"

#include <algorithm>

namespace tavio {

namespace {

QPointF centreOf(QSizeF size)
{
    return {size.width() / 2, size.height() / 2};
}

} // namespace

ViewOrientation orientationOf(QSizeF picture, QSizeF cell)
{
    const bool isCellWider = cell.width() * picture.height() > picture.width() * cell.height();
    return isCellWider ? ViewOrientation::HORIZONTAL : ViewOrientation::VERTICAL;
}

void PictureFit::zoom(double factor, QPointF point, QSizeF cell)
{
    // Only the share of the factor that takes effect may move the picture, or it would drift at the limit.
    const double before = scaling;
    scaling = std::clamp(scaling * factor, 1.0, MAX_SCALING);
    // With no pan, doubling the scale at a point 50 right of the centre gives a panning of -50:
    // the spot moves out to 100 and back to 50.
    panning -= (panning - (point - centreOf(cell))) * (1 - scaling / before);
}

QRectF PictureFit::place(QSizeF picture, QSizeF cell)
{
    const double fit = orientationOf(picture, cell) == ViewOrientation::HORIZONTAL
                           ? cell.height() / picture.height()
                           : cell.width() / picture.width();
    const QSizeF size = picture * fit * scaling;
    // Half the overhang on each axis, or 0 where the picture is no larger than the cell, which
    // keeps it centred there.
    const QPointF reach = centreOf((size - cell).expandedTo({0, 0}));
    panning = {std::clamp(panning.x(), -reach.x(), reach.x()),
               std::clamp(panning.y(), -reach.y(), reach.y())};
    return {centreOf(cell - size) + panning, size};
}

CameraStreamQuality chooseQuality(CameraStreamQuality setting, QSizeF onScreen)
{
    using enum CameraStreamQuality;
    const auto fits = [&](int width, int height) {
        return onScreen.width() <= width && onScreen.height() <= height;
    };
    if (setting != AUTO)
        return setting;
    if (fits(176, 120))
        return CIFQ;
    if (fits(352, 240))
        return CIF;
    return fits(704, 576) ? CIF4 : ORIGINAL;
}

} // namespace tavio
