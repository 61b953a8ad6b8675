/*
 * Models things as lists of solids around their own origin, with the front to the east and the
 * foot at z 0 unless a height is passed in. `Stage::put` turns and moves them, and sorts their
 * solids by z, so small steps in z decide what is drawn over what. The movers at the end work out
 * a place and a facing from the stage's clock and hand the prop to `put`.
 */
#include "demo_server/scenes/Props.h"

#include <QLineF>

#include <array>
#include <cmath>

namespace tavio::demo {

namespace {

constexpr QRgb SKIN = 0xf0c09a;
constexpr QRgb LEAVES = 0x3f9450;

Prop operator+(Prop prop, const Prop& more)
{
    prop.insert(prop.end(), more.begin(), more.end());
    return prop;
}

/// A solid, and its like in the three other corners around the prop's middle.
Prop inEachCorner(const Solid& solid)
{
    // Only positions are mirrored: the copies end up at (-x, -y), (-x, y), (x, -y) and (x, y),
    // with size and taper unchanged.
    Prop four(4, solid);
    four[0].x = four[1].x = -solid.x;
    four[0].y = four[2].y = -solid.y;
    return four;
}

// Picks the nearest of the four facings, with x winning a tie: (3, -4) gives south. A way of no
// length gives west.
Facing heading(QPointF way)
{
    if (std::abs(way.x()) >= std::abs(way.y()))
        return way.x() > 0 ? Facing::EAST : Facing::WEST;
    return way.y() > 0 ? Facing::NORTH : Facing::SOUTH;
}

} // namespace

QRgb assorted(int number)
{
    constexpr std::array COLORS{RED, WHITE, BLUE, YELLOW, TEAL, SILVER, ORANGE};
    // The sign is dropped before the unsigned remainder is taken, so -8 counts as 8 and gives
    // index 1, white.
    return COLORS[std::abs(number) % COLORS.size()];
}

Solid ball(double x, double y, double z, double diameter, QRgb color)
{
    // `z` is the lowest point of the ball, not its middle. The taper of 1 is there just to reach
    // `isBall`.
    return {x, y, z, diameter, diameter, diameter, color, 1, true};
}

Prop tree(double size)
{
    // The topmost ball stands highest after sorting, which makes `drawShadow` cast a round shadow.
    // The trunk grows in height with `size` but keeps its thickness.
    return {{0, 0, 0, 0.35, 0.35, 2.2 * size, WOOD},
            ball(0.8 * size, 0, 1.6 * size, 2.1 * size, LEAVES),
            ball(-0.7 * size, 0.2, 1.5 * size, 2.3 * size, LEAVES),
            ball(0, 0, 2.3 * size, 2.6 * size, 0x55b25c)};
}

Prop plant()
{
    return {{0, 0, 0, 0.4, 0.4, 0.55, WHITE, 1.3},
            ball(0, 0, 0.56, 0.85, LEAVES),
            ball(0.05, 0, 1.1, 0.6, GREEN)};
}

Prop lampPost()
{
    return {{0, 0, 0, 0.14, 0.14, 4.5, SILVER}, ball(0, 0, 4.4, 0.55, 0xfff3c4)};
}

Prop bench()
{
    // The backrest is on the west side, so whoever sits here looks the way the prop faces.
    return inEachCorner({0.2, 0.8, 0, 0.08, 0.08, 0.4, CHARCOAL})
           + Prop{{0, 0, 0.4, 0.55, 1.9, 0.08, WOOD}, {-0.25, 0, 0.5, 0.08, 1.9, 0.45, WOOD}};
}

Prop sofa(QRgb color)
{
    return {{0, 0, 0, 0.95, 2.3, 0.42, color},
            {-0.36, 0, 0.42, 0.23, 2.3, 0.45, color},
            {0.11, 1.04, 0.42, 0.72, 0.22, 0.2, color},
            {0.11, -1.04, 0.42, 0.72, 0.22, 0.2, color}};
}

Prop table()
{
    return inEachCorner({0.55, 0.3, 0, 0.06, 0.06, 0.38, CHARCOAL})
           + Prop{{0, 0, 0.38, 1.3, 0.8, 0.06, WHITE}, {0.2, 0, 0.44, 0.35, 0.26, 0.04, RED}};
}

Prop desk(QRgb screen)
{
    // The screen panel starts 0.04 m higher than its frame, so it is sorted after the frame and
    // drawn on it. It lies on the south side, and shows when the desk is not turned away.
    return inEachCorner({0.85, 0.38, 0, 0.06, 0.06, 0.7, CHARCOAL})
           + Prop{{0, 0, 0.7, 1.9, 0.9, 0.06, WHITE},
                  {0, -0.2, 0.76, 0.5, 0.17, 0.02, SILVER},
                  {0.65, -0.1, 0.76, 0.1, 0.1, 0.12, RED},
                  {0, 0.25, 0.8, 0.85, 0.05, 0.52, CHARCOAL},
                  {0, 0.22, 0.84, 0.77, 0.01, 0.44, screen}};
}

Prop rack(int number)
{
    constexpr double LEVEL = 1.25;
    Prop prop;
    for (int level = 0; level < 3; ++level) {
        const double z = level * LEVEL;
        // Posts start on top of their shelf and end at the next one, 1.25 m up.
        prop = prop + inEachCorner({1.4, 0.55, z + 0.12, 0.1, 0.1, LEVEL - 0.12, BLUE});
        prop.push_back({0, 0, z, 2.9, 1.2, 0.12, ORANGE});
        for (const int side : {-1, 1}) {
            // Kind 0 leaves a gap, and the others set a box's height from 0.57 to 0.93 m, below
            // the next shelf. In rack 0 the top level gives 5 % 5, a gap, on one side and 7 % 5, a
            // white box, on the other.
            if (const int kind = std::abs(number * 7 + level * 3 + side) % 5; kind > 0)
                prop.push_back(
                    {side * 0.66, 0, z + 0.12, 1.05, 0.9, 0.45 + 0.12 * kind, kind == 2 ? WHITE : CARDBOARD});
        }
    }
    return prop;
}

Prop pallet(int layers)
{
    Prop prop{{0, 0, 0, 1.3, 1.3, 0.15, WOOD}};
    // Each layer takes 0.5 m but its boxes are 0.47 high, which leaves a seam. With no layers the
    // bare pallet remains.
    for (int layer = 0; layer < layers; ++layer)
        prop = prop + inEachCorner({0.3, 0.3, 0.15 + 0.5 * layer, 0.55, 0.55, 0.47, CARDBOARD});
    return prop;
}

Prop container(QRgb color, double z)
{
    Prop prop{{0, 0, z, 6, 2.4, 2.4, color}};
    // Ribs are on the south side alone, so a container turned to another facing shows them
    // elsewhere or not at all.
    for (int rib = -3; rib <= 3; ++rib)
        prop.push_back({rib * 0.8, -1.2, z + 0.2, 0.14, 0.02, 2, QColor(color).darker(118).rgb()});
    return prop;
}

Prop person(QRgb shirt, double stride)
{
    const double step = 0.17 * stride;
    // Each arm moves against the leg on its own side: at y 0.11 the leg goes forward by `step`
    // while the arm at y 0.29 goes back.
    return {{step, 0.11, 0, 0.17, 0.17, 0.82, GLASS},    {-step, -0.11, 0, 0.17, 0.17, 0.82, GLASS},
            {-step, 0.29, 0.8, 0.12, 0.11, 0.58, shirt}, {step, -0.29, 0.8, 0.12, 0.11, 0.58, shirt},
            {0, 0, 0.8, 0.27, 0.44, 0.63, shirt},        ball(0, 0, 1.46, 0.32, SKIN),
            ball(-0.04, 0, 1.58, 0.28, 0x5a3b28)};
}

Prop car(QRgb color)
{
    // The roof matches the tapered top of the windows: 2.6 * 0.74 is about 1.92 and 1.62 * 0.74
    // about 1.2. Change them together.
    return inEachCorner({1.3, 0.82, 0, 0.7, 0.24, 0.55, CHARCOAL, 0.85})
           + Prop{{0, 0, 0.28, 4.2, 1.8, 0.6, color, 0.96},
                  {-0.25, 0, 0.88, 2.6, 1.62, 0.52, GLASS, 0.74},
                  {-0.25, 0, 1.4, 1.92, 1.2, 0.04, color},
                  {1.92, 0.58, 0.85, 0.2, 0.42, 0.04, 0xfff3c4},
                  {1.92, -0.58, 0.85, 0.2, 0.42, 0.04, 0xfff3c4}};
}

Prop van(QRgb color)
{
    return inEachCorner({1.7, 0.95, 0, 0.85, 0.26, 0.65, CHARCOAL, 0.85})
           + Prop{{0, 0, 0.35, 5.4, 2.1, 0.85, color},
                  {1.75, 0, 1.2, 1.4, 2, 0.7, GLASS, 0.85},
                  {-0.8, 0, 1.2, 3.8, 2.1, 1.3, WHITE}};
}

Prop forklift()
{
    return inEachCorner({0.55, 0.55, 0, 0.5, 0.18, 0.45, CHARCOAL, 0.8})
           + inEachCorner({0.5, 0.45, 0.95, 0.07, 0.07, 1.1, CHARCOAL})
           + Prop{{-0.1, 0, 0.25, 1.9, 1.15, 0.7, YELLOW},
                  {1.5, 0, 0.25, 1.1, 1.1, 0.9, CARDBOARD},
                  {0, 0, 0.95, 0.3, 0.45, 0.5, RED},
                  ball(0, 0, 1.45, 0.3, SKIN),
                  {0, 0, 2.05, 1.15, 1.05, 0.06, YELLOW}};
}

Prop boat(QRgb color)
{
    // The two flat patches are the wake. Their height of 0 keeps them out of the shadow's area,
    // and z steps of 0.01 keep them below the hull in the drawing order.
    return {{-6.5, 0, 0, 7, 1.2, 0, 0x8ccbe8},    {-0.8, 0, 0.01, 8, 2.8, 0, 0xdff3fb},
            {0, 0, 0.02, 6, 2, 0.9, color, 1.2},  {0, 0, 0.92, 6.7, 2, 0.03, CARDBOARD},
            {0.5, 0, 0.95, 2.8, 1.7, 0.6, WHITE}, {0.5, 0, 1.55, 2.7, 1.6, 0.55, GLASS, 0.9},
            {0.4, 0, 2.1, 2.8, 1.7, 0.12, WHITE}, {0, 0, 2.22, 0.5, 0.5, 0.8, color}};
}

Prop carriage(QRgb stripe)
{
    Prop prop = inEachCorner({3.2, 0.9, 0, 1.8, 0.3, 0.6, CHARCOAL})
                + Prop{{0, 0, 0.5, 9.6, 2.6, 0.9, stripe},
                       {0, 0, 1.4, 9.6, 2.6, 1.4, WHITE},
                       {0, 0, 2.8, 9.6, 2.6, 0.3, SILVER, 0.9},
                       {0, 0, 3.1, 2.5, 1.2, 0.2, CONCRETE}};
    for (int window = -2; window <= 2; ++window)
        prop.push_back({window * 1.8, -1.3, 1.6, 1.35, 0.02, 0.9, GLASS});
    return prop;
}

void travel(Stage& stage, Prop prop, QPointF from, QPointF to, double period, double offset)
{
    // The prop jumps from `to` back to `from` when a period ends, so both should lie out of view.
    stage.put(std::move(prop), from + (to - from) * stage.cycle(period, offset), heading(to - from));
}

void shuttle(Stage& stage, Prop prop, QPointF from, QPointF to, double period, double offset)
{
    // Runs from -1 to 1. Its size gives the place, `from` at both ends and `to` at 0, and its sign
    // the facing. From x -14 to 20, both -0.5 and 0.5 give x 3, heading east and then west.
    const double progress = 2 * stage.cycle(period, offset) - 1;
    stage.put(std::move(prop), to + (from - to) * std::abs(progress), heading((from - to) * progress));
}

void stroll(Stage& stage, QRgb shirt, QPointF from, QPointF to, double offset)
{
    constexpr double METRES_A_SECOND = 1.1;
    // Derived from the distance so that everybody walks at one speed: 20 m takes 40 / 1.1, or
    // about 36 seconds, there and back. The two points must differ, since `cycle` divides by the
    // period.
    const double period = 2 * QLineF(from, to).length() / METRES_A_SECOND;
    shuttle(stage, person(shirt, stage.sway(1.1, offset)), from, to, period, offset);
}

} // namespace tavio::demo
