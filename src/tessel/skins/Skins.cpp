/*
 * Paints widget backgrounds as sharp-edged fills in the widget's own coordinates, worked out
 * afresh from its current size at every draw. Drawing reads the skin's fields and changes none of
 * them. Paint may cross the widget's edges, and the overhang methods give a bound for that, so the
 * two have to change together.
 */
#include "tessel/skins/Skins.h"

#include "toolkit/Widget.h"

#include <QLinearGradient>

#include <algorithm>
#include <numeric>

namespace tavio {

namespace {

constexpr double HEADER_LINE_PIXELS = 4;

} // namespace

void BasketSkin::draw(QPainter& painter, const Widget& widget) const
{
    const double w = widget.get_width();
    const double h = widget.get_height();
    const double tick = h * std::min(edges, 1.0);
    const double half = thickness / 2;
    fillSharp(painter, widget.get_rect(), colorOf(background, backgroundAlpha));
    // The line is centred on the bottom edge and runs half a thickness past both sides to meet the
    // ticks: at width 100 and thickness 2, from -1 to 101.
    fillSharp(painter, {-half, h - half, w + thickness, thickness}, colorOf(colour));
    for (const double x : {0.0, w})
        fillSharp(painter, {x - half, h - tick, thickness, tick}, colorOf(colour));
}

void HSkin::draw(QPainter& painter, const Widget& widget) const
{
    const double h = widget.get_height();
    if (h <= 0)
        return;
    // The shortest of the three lists decides how many bands there are, so uneven lists never
    // index past an end.
    const std::size_t bands = std::min({colour.size(), ratio.size(), min.size()});
    // At height 100, ratios {1, 1} and fixed amounts {0, 10} total 2.1, giving bands of about 47.6
    // and 57.6.
    double total = 0;
    for (std::size_t i = 0; i < bands; ++i)
        total += ratio[i] + min[i] / h;

    double top = 0;
    for (std::size_t i = 0; i < bands && total > 0; ++i) {
        const double height = ratio[i] / total * h + min[i];
        fillSharp(painter, {0, top, widget.get_width(), height},
                  colorOf(colour[i], i < alpha.size() ? alpha[i] : 1));
        top += height;
    }
}

double HSkin::overhang() const
{
    return std::accumulate(min.begin(), min.end(), 0.0);
}

void HeaderSkin::draw(QPainter& painter, const Widget& widget) const
{
    QLinearGradient gradient(0, 0, 0, widget.get_height());
    gradient.setColorAt(0, colorOf(gradientTop));
    gradient.setColorAt(1, colorOf(gradientBottom));
    fillSharp(painter, widget.get_rect(), gradient);

    const double line = HEADER_LINE_PIXELS / (widget.get_screenScale() * widget.scale());
    fillSharp(painter, {0, -line / 2, widget.get_width(), line}, colorOf(0x000000, 0.4));
    fillSharp(painter, {0, widget.get_height() - line / 2, widget.get_width(), line}, colorOf(0x000000, 0.1));
}

double HeaderSkin::overhang() const
{
    // Half a line, which in units is less than this at every UI scale.
    return HEADER_LINE_PIXELS;
}

} // namespace tavio
