#pragma once

#include "toolkit/Skin.h"

#include <vector>

namespace tavio {

/// The underline of an input field: a line along the bottom edge, with a tick up at each end.
struct BasketSkin final : Skin {
    void draw(QPainter& painter, const Widget& widget) const override;
    double overhang() const override { return thickness; }

    double thickness = 1;
    double edges = 0.2; ///< The height of the ticks, as a share of the widget's.
    QRgb colour = 0xCCCCCC;
    QRgb background = 0;
    double backgroundAlpha = 0;
};

/// Bands of colour, from the top down. Each has a share of the height and a fixed amount on top of that, so
/// the last reaches past the bottom edge by about the fixed amounts.
struct HSkin final : Skin {
    void draw(QPainter& painter, const Widget& widget) const override;
    double overhang() const override;

    std::vector<QRgb> colour;
    std::vector<double> ratio;
    std::vector<int> min;
    std::vector<double> alpha; ///< A missing entry counts as 1.
};

/// The gradient of a title bar, between two dark edge lines.
struct HeaderSkin final : Skin {
    void draw(QPainter& painter, const Widget& widget) const override;
    double overhang() const override;

    QRgb gradientTop = 0;
    QRgb gradientBottom = 0;
};

struct NoPaint final : Skin {
    void draw(QPainter&, const Widget&) const override {}
};

} // namespace tavio
