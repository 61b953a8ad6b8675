#include "demo_server/scenes/Indoors.h"

#include "demo_server/scenes/Props.h"

#include <algorithm>

namespace tavio::demo {

namespace {

/// The north and the east wall of a room, which meet at a corner and reach out of view.
void raiseWalls(Stage& stage, QPointF corner, QRgb color, QRgb skirting)
{
    const double west = -3.5 * corner.x();
    const double south = -3.5 * corner.y();
    const auto walls = [&](double height, QRgb paint) {
        stage.backdrop({{(west + corner.x()) / 2, corner.y(), 0, corner.x() - west, 0, height, paint},
                        {corner.x(), (south + corner.y()) / 2, 0, 0, corner.y() - south, height, paint}});
    };
    walls(2.5 * corner.y(), color);
    walls(0.04 * corner.y(), skirting);
}

/// Something flat in a frame on the north wall.
Prop framed(double x, double wall, double z, QSizeF size, QRgb color)
{
    return {{x, wall, z - 0.07, size.width() + 0.14, 0.04, size.height() + 0.14, CHARCOAL},
            {x, wall - 0.03, z, size.width(), 0, size.height(), color}};
}

} // namespace

void setLobby(Stage& stage)
{
    constexpr QPointF CORNER(7.5, 4.2);
    for (int joint = -14; joint <= 5; ++joint) {
        stage.paint(joint * 1.5, -11, joint * 1.5 + 0.025, CORNER.y(), stage.ground(90));
        if (joint > -8 && joint < 3)
            stage.paint(-22, joint * 1.5, CORNER.x(), joint * 1.5 + 0.025, stage.ground(90));
    }
    raiseWalls(stage, CORNER, 0xfffaf0, WOOD);

    for (int slat = 0; slat < 18; ++slat)
        stage.backdrop({{1.6 + slat * 0.28, CORNER.y(), 0, 0.2, 0.08, 9, WOOD}});
    for (const double x : {-0.9, -3.3}) {
        const double opening = std::max(0.0, 0.55 * stage.sway(9, x / 4.8));
        stage.backdrop(framed(x, CORNER.y(), 0.07, {1.5, 2.2}, 0xfff3c4));
        for (const int side : {-1, 1})
            stage.backdrop(
                {{x + side * (0.38 + opening / 2), CORNER.y() - 0.04, 0.07, 0.74 - opening, 0, 2.2, SILVER}});
    }
    for (int picture = 0; picture < 4; ++picture)
        stage.backdrop(framed(-6 - picture * 2.2, CORNER.y(), 1.1, {1.5, 1.1}, assorted(picture * 2 + 4)));

    stage.put({{0, 0, 0, 3.8, 0.8, 1, TEAL},
               {0, 0, 1, 4, 1, 0.08, WHITE},
               {-0.9, 0.1, 1.08, 0.6, 0.06, 0.4, CHARCOAL}},
              {3.9, 2.3});
    stage.put(person(WHITE), {4.2 + 0.5 * stage.sway(8), 3.4}, Facing::SOUTH);

    stage.paint(0.9, -4.2, 5.6, -1, 0x3d6f8c);
    stage.put(sofa(ORANGE), {4.9, -2.6}, Facing::WEST);
    stage.put(sofa(ORANGE), {1.6, -2.6});
    stage.put(table(), {3.25, -2.6}, Facing::NORTH);
    stage.put(sofa(BLUE), {-7, 3.4}, Facing::SOUTH);
    for (const QPointF place : {QPointF(6.8, 3.4), {0.8, 3.6}, {-4.9, 3.6}, {6.8, -1}, {-4.6, -2.4}})
        stage.put(plant(), place);
    stroll(stage, RED, {-7, 0.9}, {3.4, 0.9});
    stroll(stage, BLUE, {-0.9, 3.4}, {-0.9, -4.5}, 0.3);
    stroll(stage, YELLOW, {5.5, -0.1}, {-6, -0.1}, 0.15);
}

void setWarehouse(Stage& stage)
{
    constexpr QPointF CORNER(14, 7.4);
    raiseWalls(stage, CORNER, 0xe6ebee, YELLOW);
    for (const double y : {0.0, -5.5}) {
        stage.backdrop({{CORNER.x(), y, 0, 0.1, 4.4, 4.2, YELLOW}});
        for (int slat = 0; slat < 8; ++slat)
            stage.backdrop({{CORNER.x() - 0.1, y, slat * 0.5, 0.05, 4, 0.47, BLUE}});
    }
    for (const double y : {-1.7, 3.7})
        stage.paint(-35, y, CORNER.x() - 1, y + 0.14, YELLOW);
    for (int bay = -8; bay <= 4; ++bay)
        stage.put(rack(bay), {bay * 3.0, 6.2});

    for (int place = 0; place < 9; ++place) {
        const double x = place * 2.6 - 12;
        stage.paint(x - 0.9, -4.9, x + 0.9, -3.1, stage.ground(88));
        if (const int layers = place * 3 % 4; layers > 0)
            stage.put(pallet(layers), {x, -4});
    }
    shuttle(stage, forklift(), {-8, 2.2}, {9, 2.2}, 18);
    shuttle(stage, forklift(), {8, -0.3}, {-10, -0.3}, 23, 0.2);
    stroll(stage, ORANGE, {-5, 4.6}, {7, 4.6}, 0.4);
    stroll(stage, RED, {6, -2.4}, {-6, -2.4});
}

void setOffice(Stage& stage)
{
    constexpr QPointF CORNER(7.5, 4.4);
    raiseWalls(stage, CORNER, 0xf6f3fa, CHARCOAL);
    for (int window = 0; window < 9; ++window) {
        const double x = 5.6 - window * 2.5;
        stage.backdrop(framed(x, CORNER.y(), 0.9, {2.1, 2.2}, SKY));
        for (int tower = 0; tower < 3; ++tower) {
            const double height = 0.35 + 0.28 * ((window * 2 + tower * 3) % 5);
            stage.backdrop({{x - 0.68 + tower * 0.68, CORNER.y() - 0.04, 0.9, 0.6, 0, height, 0xa3c4de}});
        }
    }
    stage.backdrop({{CORNER.x(), 1.2, 0.9, 0.06, 3, 1.5, SILVER},
                    {CORNER.x() - 0.05, 1.2, 0.96, 0, 2.88, 1.38, 0xffffff}});
    for (int bar = 0; bar < 5; ++bar)
        stage.backdrop(
            {{CORNER.x() - 0.06, 2.1 - bar * 0.45, 1.1, 0, 0.3, 0.3 + 0.18 * bar, assorted(bar * 2)}});

    for (int seat = 0; seat < 12; ++seat) {
        const int row = seat / 6;
        const QPointF place(4.6 - seat % 6 * 2.9, 2.6 - row * 4.4);
        stage.put(desk(stage.cycle(6, seat * 0.37) < 0.5 ? SKY : TEAL), place);
        Prop chair{{0, 0, 0, 0.45, 0.45, 0.4, CHARCOAL, 0.2},
                   {0, 0, 0.4, 0.55, 0.55, 0.1, ORANGE},
                   {-0.25, 0, 0.5, 0.08, 0.52, 0.45, ORANGE}};
        if (seat % 3 != 1) {
            chair.push_back({0.02, 0, 0.5, 0.28, 0.5, 0.6, assorted(seat + 2)});
            chair.push_back(ball(0.05 + 0.03 * stage.sway(2, seat * 0.3), 0, 1.12, 0.33, 0x5a3b28));
        }
        stage.put(chair, place + QPointF(0, -0.85), Facing::NORTH);
    }
    for (const QPointF place : {QPointF(6.8, 3.7), {6.8, -1.6}, {0.25, 3.8}, {-5.5, 3.8}})
        stage.put(plant(), place);
    stroll(stage, YELLOW, {-7, 0.3}, {6.2, 0.3});
    stroll(stage, RED, {5, -4}, {-5, -4}, 0.2);
}

} // namespace tavio::demo
