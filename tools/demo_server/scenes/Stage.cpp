/*
 * Draws solids in perspective without a depth buffer, so the order of drawing alone decides what
 * hides what. Ground paint and backdrops go to the painter at once; `put` gathers props in
 * `_placed`, and `finish` has to come last to draw them. Every point passes through `project`,
 * whose scale comes from `magnification`. A stage serves for one picture: its time is fixed and
 * `finish` does not empty the list.
 */
#include "demo_server/scenes/Stage.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace tavio::demo {

namespace {

constexpr double TURN = 2 * std::numbers::pi;

// The camera looks 26 degrees east of north and 35 degrees down, from 2.5 spans away.
constexpr double SIN_YAW = 0.438;
// Each sine and cosine pair belongs to one angle, so the two must be changed together or the
// picture is stretched.
constexpr double COS_YAW = 0.899;
constexpr double SIN_PITCH = 0.574;
constexpr double COS_PITCH = 0.819;
constexpr double DISTANCE = 2.5;

// The last number is the opacity out of 255, so the ground shows through.
constexpr QColor SHADOW(12, 16, 40, 52);

/// How far a place on the ground lies ahead of the middle of the view.
double ahead(double x, double y)
{
    return x * SIN_YAW + y * COS_YAW;
}

Solid turned(Solid solid, Facing facing)
{
    // The enum's order counts here, as its value is the number of quarter turns to the left. One
    // turn takes (1.92, 0.58) to (-0.58, 1.92) and swaps width and depth.
    for (int quarter = 0; quarter < static_cast<int>(facing); ++quarter) {
        solid.x = -std::exchange(solid.y, solid.x);
        std::swap(solid.width, solid.depth);
    }
    return solid;
}

QRectF footprint(const Solid& solid)
{
    return {solid.x - solid.width / 2, solid.y - solid.depth / 2, solid.width, solid.depth};
}

// Tells by the winding of the projected corners, with y pointing down. A side without height has
// no area and counts as turned away, so flat solids draw just their top. Points are compared
// before the painter's own transformation, so a mirrored picture gives the same answer.
bool facesCamera(const QPolygonF& face)
{
    const QPointF across = face[1] - face[0];
    const QPointF up = face[2] - face[0];
    return across.x() * up.y() < across.y() * up.x();
}

} // namespace

Stage::Stage(QPainter& painter, QColor ground, double span, double seconds)
    : _painter(painter)
    , _ground(ground)
    , _span(span)
    , _seconds(seconds)
{
    _painter.setPen(Qt::NoPen);
}

QRgb Stage::ground(int percent) const
{
    return _ground.lighter(percent).rgb();
}

double Stage::cycle(double period, double offset) const
{
    const double rounds = _seconds / period + offset;
    // Rounding down, not towards zero, keeps the result from 0 up to 1 for negative offsets too:
    // -0.2 gives 0.8.
    return rounds - std::floor(rounds);
}

double Stage::sway(double period, double offset) const
{
    return std::sin(TURN * cycle(period, offset));
}

void Stage::paint(double west, double south, double east, double north, QRgb color)
{
    fill({project(west, south, 0), project(east, south, 0), project(east, north, 0), project(west, north, 0)},
         color);
}

void Stage::paintDisc(QPointF centre, double radius, QColor color)
{
    const double size = radius * magnification(centre.x(), centre.y(), 0);
    _painter.setBrush(color);
    // A circle on the ground looks flattened by the sine of the camera's pitch.
    _painter.drawEllipse(project(centre.x(), centre.y(), 0), size, size * SIN_PITCH);
}

void Stage::backdrop(const Prop& solids)
{
    for (const Solid& solid : solids) {
        if (solid.isBall)
            drawBall(solid);
        else
            drawBlock(solid);
    }
}

void Stage::put(Prop prop, QPointF place, Facing facing)
{
    for (Solid& solid : prop) {
        // Turning comes before moving, since it goes around the origin; the other way round the
        // prop would swing across the stage.
        solid = turned(solid, facing);
        solid.x += place.x();
        solid.y += place.y();
    }
    // Seen from above, what stands higher hides what stands lower; on one level the nearer does.
    std::ranges::stable_sort(prop, {},
                             [](const Solid& solid) { return std::pair(solid.z, -ahead(solid.x, solid.y)); });
    // The whole prop is ranked by the distance of its place, so long props count as if they were
    // all at that point.
    _placed.push_back({ahead(place.x(), place.y()), std::move(prop)});
}

void Stage::finish()
{
    std::ranges::stable_sort(_placed, std::greater(), &Placed::distance);
    // All shadows come before the first prop, or a near prop's shadow would darken a farther one
    // already drawn.
    for (const Placed& placed : _placed)
        drawShadow(placed.prop);
    for (const Placed& placed : _placed)
        backdrop(placed.prop);
}

QPointF Stage::project(double x, double y, double z) const
{
    // The painter's y grows downward, so what lies farther ahead or higher gets a smaller y.
    return QPointF(x * COS_YAW - y * SIN_YAW, -ahead(x, y) * SIN_PITCH - z * COS_PITCH)
           * magnification(x, y, z);
}

double Stage::magnification(double x, double y, double z) const
{
    // At the origin this is 1 / `_span`, which makes the span fill one unit. With a span of 20, a
    // metre measures 0.05 there and about 0.038 at 20 m ahead. The divisor is the depth from the
    // camera and must stay positive, so nothing may reach behind it.
    return DISTANCE / (DISTANCE * _span + ahead(x, y) * COS_PITCH - z * SIN_PITCH);
}

void Stage::fill(const QPolygonF& polygon, QColor color)
{
    _painter.setBrush(color);
    _painter.drawConvexPolygon(polygon);
}

void Stage::drawShadow(const Prop& prop)
{
    QRectF area;
    double height = 0;
    for (const Solid& solid : prop) {
        if (solid.height > 0)
            area |= footprint(solid);
        height = std::max(height, solid.z + solid.height);
    }
    // Shadows fall to the south-east and grow with height up to 4 m, where they reach 0.48 m east
    // and 0.88 m south.
    const QPointF cast = QPointF(0.12, -0.22) * std::min(height, 4.0);
    // After the sorting in `put`, the last solid is one that stands highest, so trees and people
    // get a round shadow. The prop must not be empty.
    if (prop.back().isBall) {
        paintDisc(area.center() + cast / 2, std::max(area.width(), area.height()) * 0.55, SHADOW);
        return;
    }

    // The outline around the footprint and its shifted copy. As y runs north, `topLeft` is the
    // south-west corner; the south-east one falls inside and is left out, which keeps the polygon
    // convex as `fill` needs.
    QPolygonF outline{area.topLeft(),         area.topLeft() + cast,
                      area.topRight() + cast, area.bottomRight() + cast,
                      area.bottomRight(),     area.bottomLeft()};
    for (QPointF& corner : outline)
        corner = project(corner.x(), corner.y(), 0);
    fill(outline, SHADOW);
}

void Stage::drawBlock(const Solid& block)
{
    // Corners go south-west, south-east, north-east, north-west, so side 0 is the south one and
    // the sides line up with `DARKNESS`.
    const auto outlineAt = [&](double z, double size) {
        const double dx = block.width * size / 2;
        const double dy = block.depth * size / 2;
        return QPolygonF{project(block.x - dx, block.y - dy, z), project(block.x + dx, block.y - dy, z),
                         project(block.x + dx, block.y + dy, z), project(block.x - dx, block.y + dy, z)};
    };
    const QPolygonF base = outlineAt(block.z, 1);
    const QPolygonF top = outlineAt(block.z + block.height, block.taper);

    constexpr std::array DARKNESS{116, 138, 116, 138}; // South, east, north, west.
    for (int side = 0; side < 4; ++side) {
        const int next = (side + 1) % 4;
        if (const QPolygonF face{base[side], base[next], top[next], top[side]}; facesCamera(face))
            fill(face, QColor(block.color).darker(DARKNESS[side]));
    }
    fill(top, block.color);
}

void Stage::drawBall(const Solid& ball)
{
    const double z = ball.z + ball.height / 2;
    const QPointF centre = project(ball.x, ball.y, z);
    const QSizeF radius = QSizeF(ball.width, ball.height) / 2 * magnification(ball.x, ball.y, z);
    _painter.setBrush(QColor(ball.color).darker(122));
    _painter.drawEllipse(centre, radius.width(), radius.height());
    _painter.setBrush(QColor(ball.color));
    // A smaller, brighter disc moved up leaves a darker rim below. Its top reaches 0.8 + 0.16 of
    // the radius, so it stays inside.
    _painter.drawEllipse(centre - QPointF(radius.width() * 0.08, radius.height() * 0.16),
                         radius.width() * 0.8, radius.height() * 0.8);
}

} // namespace tavio::demo
