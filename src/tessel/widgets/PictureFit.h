#pragma once

#include "stream/CameraStreamQuality.h"

#include <QRectF>

namespace tavio {

/// How a picture fits its cell: HORIZONTAL when the cell is the wider of the two, so that bars stand left and
/// right.
enum class ViewOrientation { VERTICAL, HORIZONTAL };

ViewOrientation orientationOf(QSizeF picture, QSizeF cell);

/// The digital zoom and pan of a picture in its cell.
struct PictureFit {
    static constexpr double MAX_SCALING = 64;

    /// Zooms so that the picture's point under `point` stays there.
    void zoom(double factor, QPointF point, QSizeF cell);

    /// Where the picture lies in the cell. Takes back as much of the pan as would bare the cell.
    QRectF place(QSizeF picture, QSizeF cell);

    double scaling = 1;

    /// Of the picture's centre from the cell's.
    QPointF panning;
};

/// The quality to ask for: the setting itself, or for AUTO the smallest that suits a size in device pixels.
CameraStreamQuality chooseQuality(CameraStreamQuality setting, QSizeF onScreen);

} // namespace tavio
