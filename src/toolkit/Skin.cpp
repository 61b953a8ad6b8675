/*
 * Paints widget backgrounds by two routes: fillSharp snaps square fills to device pixels, and
 * drawRounded smooths rounded ones. PlainFill chooses between them by its corners, Gradient always
 * takes the rounded route, and Layered draws two PlainFills, the back one first.
 */
#include "toolkit/Skin.h"

#include "toolkit/Widget.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tavio {

namespace {

void drawRounded(QPainter& painter, const QRectF& rect, const QBrush& brush, const QPen& pen, double corners)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(brush);
    // Corners are a diameter, capped at the shorter side. Corners of 20 on a rectangle of 100 by
    // 12 give a radius of 6.
    const double radius = std::min({corners, rect.width(), rect.height()}) / 2;
    painter.drawRoundedRect(rect, radius, radius);
    painter.restore();
}

/// Areas end on their nearest pixel, so that neighbours meet. Lines are equally thick wherever they lie.
double pixelsBetween(double from, double to)
{
    constexpr double THICKEST_LINE = 4;
    // A line from 10.4 to 11.6 is 1 pixel thick, where rounding its ends would give 2. An area
    // from 10.4 to 20.6 covers 21 - 10 = 11 pixels, and a neighbour that starts at 20.6 begins on
    // pixel 21.
    return to - from <= THICKEST_LINE ? std::max(1.0, std::round(to - from)) : qRound(to) - qRound(from);
}

} // namespace

QColor colorOf(QRgb rgb, double alpha)
{
    QColor color(rgb);
    // QColor ignores the alpha byte of a QRgb, so the opacity has to be set separately.
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

void fillSharp(QPainter& painter, const QRectF& rect, const QBrush& brush)
{
    // Must precede the rounding, which would give an empty rectangle a pixel of thickness.
    if (rect.isEmpty())
        return;
    const QTransform& toDevice = painter.worldTransform();
    const QRectF exact = toDevice.mapRect(rect);
    const QRectF pixels(exact.topLeft().toPoint(), QSizeF(pixelsBetween(exact.left(), exact.right()),
                                                          pixelsBetween(exact.top(), exact.bottom())));
    // The painter applies its transform again, so the snapped rectangle is mapped back first.
    painter.fillRect(toDevice.inverted().mapRect(pixels), brush);
}

PlainFill::PlainFill(QRgb color, double alpha, QMarginsF inset, double corners)
    : color(color)
    , alpha(alpha)
    , inset(inset)
    , corners(corners)
{
}

void PlainFill::draw(QPainter& painter, const Widget& widget) const
{
    const QRectF rect = widget.get_rect() - inset;
    if (!color || alpha <= 0 || rect.isEmpty())
        return;
    if (corners > 0)
        drawRounded(painter, rect, colorOf(*color, alpha), Qt::NoPen, corners);
    else
        fillSharp(painter, rect, colorOf(*color, alpha));
}

Gradient::Gradient(Look look)
    : _look(std::move(look))
{
}

void Gradient::draw(QPainter& painter, const Widget& widget) const
{
    const QRectF rect = widget.get_rect().adjusted(_look.inset, _look.inset, -_look.inset, -_look.inset);
    if (rect.isEmpty())
        return;

    QLinearGradient gradient(rect.topLeft(),
                             _look.direction == Qt::Vertical ? rect.bottomLeft() : rect.topRight());
    // Without stops, three colours fall at 0, 0.5 and 1. The minimum of 1 keeps a single colour
    // from dividing zero by zero. Colours beyond the end of a shorter stop list also take their
    // even place.
    const double lastIndex = std::max(1.0, _look.colors.size() - 1.0);
    for (std::size_t i = 0; i < _look.colors.size(); ++i)
        gradient.setColorAt(i < _look.stops.size() ? _look.stops[i] / 255.0 : i / lastIndex, _look.colors[i]);

    const QPen pen = _look.border > 0 ? QPen(colorOf(_look.borderColor), _look.border) : QPen(Qt::NoPen);
    drawRounded(painter, rect, gradient, pen, _look.corners);
}

Layered::Layered(QRgb behind, QRgb front, QMarginsF frontInset)
    : _behind(behind)
    , _front(front, 1, frontInset)
{
}

void Layered::draw(QPainter& painter, const Widget& widget) const
{
    _behind.draw(painter, widget);
    _front.draw(painter, widget);
}

} // namespace tavio
