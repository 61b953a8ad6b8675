/*
 * Builds five outdoor scenes from painted ground, a backdrop and props. `paint` and `backdrop`
 * draw at once, so within a scene later calls cover earlier ones, while whatever goes through
 * `put`, `travel`, `shuttle` or `stroll` waits for `Stage::finish` and lands on top of both.
 * Movement is worked out afresh from the stage's clock, so no scene keeps state from one picture
 * to the next.
 */
#include "demo_server/scenes/Outdoors.h"

#include "demo_server/scenes/Props.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace tavio::demo {

namespace {

constexpr QRgb LAWN = 0x5fbf6e;
constexpr QRgb ROAD = 0x474b52;

/// Beyond what a camera sees, however it is turned.
constexpr double FAR = 600;

/// A block with rows of windows on its south side.
Prop building(QPointF place, int bays, int floors, QRgb color)
{
    constexpr double BAY = 2.4;
    constexpr double FLOOR = 2.8;
    constexpr double DEPTH = 8;
    const double height = floors * FLOOR + 0.4;
    // `place` is the middle of the south wall's foot, so the block moves north by half its depth
    // and the windows at `place.y()` sit on the wall. The second solid is a roof slab that juts
    // out 0.2 m on each side.
    Prop prop{{place.x(), place.y() + DEPTH / 2, 0, bays * BAY, DEPTH, height, color},
              {place.x(), place.y() + DEPTH / 2, height, bays * BAY + 0.4, DEPTH + 0.4, 0.3, SILVER}};
    for (int window = 0; window < bays * floors; ++window) {
        const int floor = window / bays;
        // Columns are centred on `place`: 11 bays give offsets from -5 to 5 bays, which is -12 to
        // 12 m.
        const double x = place.x() + (window % bays - (bays - 1) / 2.0) * BAY;
        // The windows follow the walls in the list because `backdrop` draws in list order. At 0.04
        // m deep and centred on the wall, they stand out by 0.02 m.
        prop.push_back({x, place.y(), 0.9 + floor * FLOOR, 1.6, 0.04, 1.5, window % 5 == 2 ? SKY : GLASS});
    }
    return prop;
}

void plantRow(Stage& stage, double west, double east, double y, double spacing)
{
    // `spacing` has to be positive for the row to end. A tree that falls exactly on `east` is
    // still planted. Sizes repeat as 0.85, 1.09, 0.97.
    for (int number = 0; west + number * spacing <= east; ++number)
        stage.put(tree(0.85 + 0.12 * (number * 2 % 3)), {west + number * spacing, y});
}

void paintOutline(Stage& stage, double halfLength, double halfWidth)
{
    constexpr double LINE = 0.06;
    for (const int side : {-1, 1}) {
        // Lines are 0.12 m wide and centred on the outline, which itself is centred on the stage's
        // origin.
        stage.paint(-halfLength, side * halfWidth - LINE, halfLength, side * halfWidth + LINE, WHITE);
        stage.paint(side * halfLength - LINE, -halfWidth, side * halfLength + LINE, halfWidth, WHITE);
    }
}

/// A striped pole across the road, which slides aside as `opening` goes from 0 to 1.
Prop barrier(double opening)
{
    Prop prop{{0, 3.6, 0, 0.6, 0.6, 1.3, YELLOW}};
    for (int stripe = 0; stripe < 8; ++stripe) {
        // Closed, the eight stripes run from y 3 down to -2.6. Opening shifts them north, and
        // those past 3.2 are left out, so the pole seems to vanish into its post. At 0.5 stripe 4
        // is the first one left, at y 3; at 1 none is.
        if (const double y = 3 - 0.8 * stripe + 6.4 * opening; y <= 3.2)
            prop.push_back({0, y, 0.95, 0.2, 0.8, 0.22, stripe % 2 == 0 ? RED : WHITE});
    }
    return prop;
}

} // namespace

void setParkingLot(Stage& stage)
{
    constexpr double BAY = 2.8;
    // The lawn goes first, as the concrete path overlaps its southern edge between 11 and 11.6.
    stage.paint(-60, 11, FAR, FAR, LAWN);
    stage.paint(-60, 9.6, 70, 11.6, CONCRETE);
    // The wall stands at y 17, north of everything put down below, so it can be drawn before all
    // of it.
    stage.backdrop(building({14, 17}, 11, 3, 0xe9ddc8));
    plantRow(stage, -30, 40, 13.5, 7);

    for (int bay = -10; bay <= 11; ++bay) {
        const double x = bay * BAY;
        for (const double y : {6.6, -6.6}) {
            stage.paint(x - 0.06, y - 2.5, x + 0.06, y + 2.5, WHITE);
            // Leaves some bays empty in a pattern that stays the same in every picture. Bay 0
            // gives 61 in the north row, where 61 % 7 is 5, so it is empty; in the south row it
            // gives 79, which passes both tests and parks a blue car. `assorted` counts by seven
            // too, so remainder 5, silver, never shows up here.
            if (const int number = std::abs(bay * 5 + (y > 0 ? 61 : 79)); number % 3 != 0 && number % 7 != 5)
                stage.put(car(assorted(number)), {x + BAY / 2, y}, y > 0 ? Facing::NORTH : Facing::SOUTH);
        }
        if (bay % 2 == 0)
            stage.paint(x, -0.08, x + BAY * 0.8, 0.08, YELLOW);
    }
    for (const double x : {-10.5, 3.5, 17.5})
        stage.put(lampPost(), {x, 10});

    // Both cars cover 84 m in 20 seconds, so the second keeps its lead of 0.45 * 84, or 37.8 m.
    // With different periods one would drive through the other in this lane.
    travel(stage, car(RED), {-40, -1.8}, {44, -1.8}, 20);
    travel(stage, car(TEAL), {-40, -1.8}, {44, -1.8}, 20, 0.45);
    travel(stage, van(ORANGE), {44, 1.8}, {-40, 1.8}, 26, 0.3);
    stroll(stage, YELLOW, {-6, 10.6}, {14, 10.6});
}

void setGate(Stage& stage)
{
    stage.paint(-50, -3.3, 60, 3.3, CONCRETE);
    // Painted over the wider concrete, which leaves a 0.4 m kerb on both sides.
    stage.paint(-50, -2.9, 60, 2.9, ROAD);
    for (int dash = -12; dash < 15; ++dash)
        stage.paint(dash * 4, -0.07, dash * 4 + 2, 0.07, WHITE);
    stage.paint(-1.5, -2.7, -1.1, -0.2, WHITE);
    stage.paint(-12, 3.3, 5.5, 4.9, CONCRETE);

    stage.put({{0, 0, 0, 3.4, 3, 1.1, WHITE},
               {0, 0, 1.1, 3.3, 2.9, 1.1, GLASS},
               {0, 0, 2.2, 3.4, 3, 0.3, WHITE},
               {0, 0, 2.5, 4.2, 3.8, 1.1, RED, 0.25}},
              {3.4, 6.4});
    for (int post = 0; post < 12; ++post) {
        const Prop fence{{0, 0, 0, 0.45, 0.45, 1.5, WHITE}, {0, 1.1, 0, 0.6, 1.75, 1.1, 0x3f9450}};
        stage.put(fence, {1, 9 + post * 2.2});
        // Facing west turns the piece by half a circle, so its hedge reaches south from the post
        // instead of north, and both rows lead away from the road.
        stage.put(fence, {1, -3.9 - post * 2.2}, Facing::WEST);
    }
    plantRow(stage, 9, 36, 7, 6);
    for (const QPointF place :
         {QPointF(-5, 10), {-11, 7.5}, {-19, 9}, {-3, 17}, {8, 15}, {8, -8}, {15, -7}, {-13, -9}})
        stage.put(tree(), place);

    // A van and a car take turns, and slow down for the barrier.
    constexpr double PERIOD = 11;
    const double progress = 2 * stage.cycle(PERIOD) - 1;
    // Fully open while `progress` is between about 0.16 and 0.74, and closed below -0.02 and above
    // 0.92. These numbers belong with the path of `x` below: the van's front reaches the pole at x
    // 1 when `progress` is about 0.22.
    stage.put(barrier(std::clamp(2.6 - 5.5 * std::abs(progress - 0.45), 0.0, 1.0)), {1, 0});
    // The cube makes the ends fast and the middle slow. `x` runs from -41 to 33, and near progress
    // 0 it creeps past -4, where the van's front is just at the stop line.
    const double x = -4 + 9 * progress + 28 * std::pow(progress, 3);
    // Twice the period changes the vehicle at the very moment `x` jumps back to its start, so
    // neither turns into the other halfway.
    stage.put(stage.cycle(2 * PERIOD) < 0.5 ? van(BLUE) : car(YELLOW), {x, -1.45});
    stroll(stage, ORANGE, {-7, 4.1}, {-0.5, 4.1});
}

void setHarbour(Stage& stage)
{
    for (int ripple = 0; ripple < 130; ++ripple) {
        // 101 is prime, so the first 101 ripples all get different columns, from -50 to 50, and
        // look scattered.
        const double x = ripple * 37 % 101 - 50 + 0.8 * stage.sway(5, ripple * 0.13);
        const double y = 6 - ripple * 0.29;
        const double reach = 0.9 + 0.5 * stage.sway(3, ripple * 0.37);
        stage.paint(x - reach, y, x + reach, y + 0.16, stage.ground(128));
    }
    // The quay is a block 1 m high whose south edge lies at y 9 and west edge at x -75. Whatever
    // stands on it has to start at z 1, as the containers and the crane do.
    stage.backdrop(
        {{FAR / 2 - 75, FAR / 2 + 9, 0, FAR, FAR, 1, 0xd2cfc6}, {10, 9.3, 1, 170, 0.25, 0, YELLOW}});
    for (int bay = -7; bay < 10; ++bay)
        stage.backdrop({{bay * 6.0, 8.9, 0.1, 0.9, 0.25, 0.8, CHARCOAL}});

    for (int stack = 0; stack < 22; ++stack) {
        const int row = stack / 11;
        Prop boxes;
        for (int level = 0; level < (stack * 5 + row) % 3; ++level)
            std::ranges::copy(container(assorted(stack * 2 + level * 3), 1 + 2.4 * level),
                              std::back_inserter(boxes));
        // A stack may have no boxes, as stack 0 does, and an empty prop must not be put down:
        // `drawShadow` reads its last solid.
        if (!boxes.empty())
            stage.put(boxes, {stack % 11 * 6.8 - 24, 16 + row * 4.5});
    }

    // The height of the load's top, from 2.6 to 5.8 m. The load hangs 1.8 m below it and the cable
    // fills the rest up to the jib at 8.8, so all three move together.
    const double hoist = 4.2 + 1.6 * stage.sway(9);
    stage.put({{0, 0, 1, 2.4, 2.4, 0.8, CHARCOAL},
               {0, 0, 1.8, 1.2, 1.2, 7, YELLOW, 0.7},
               {0, -6, hoist - 1.8, 3.6, 1.8, 1.8, RED},
               {0, -6, hoist, 0.1, 0.1, 8.8 - hoist, CHARCOAL},
               {0, -2, 8.8, 0.8, 9.5, 0.7, YELLOW},
               {0, 2, 9.5, 1.3, 1.6, 0.8, CONCRETE}},
              {9, 11.2});
    for (const QPointF place : {QPointF(-9, -1), {13, -3}})
        stage.put({{0, 0, 0, 0.9, 0.9, 1.4 + 0.15 * stage.sway(2.5, place.x()), RED, 0.3}}, place);
    travel(stage, boat(RED), {-46, -6}, {50, -6}, 34);
    travel(stage, boat(TEAL), {-46, -6}, {50, -6}, 34, 0.5);
    shuttle(stage, boat(ORANGE), {-14, 2.5}, {20, 2.5}, 36, 0.3);
}

void setTennisCourt(Stage& stage)
{
    stage.paint(-50, 9, FAR, FAR, LAWN);
    stage.paint(16.5, -35, FAR, 10, LAWN);
    // Both hedges stand on the far sides, north and east, so the backdrop can hold them.
    stage.backdrop({{-16.5, 9, 0, 67, 0.9, 1.3, 0x2f7d48}, {16.5, -13, 0, 0.9, 44, 1.3, 0x2f7d48}});
    plantRow(stage, -22, 34, 12.5, 5.5);
    paintOutline(stage, 11.9, 5.5);
    paintOutline(stage, 11.9, 4.1);
    // Shares its long sides with the outline before, and so adds just the two service lines at x
    // -6.4 and 6.4.
    paintOutline(stage, 6.4, 4.1);
    stage.paint(-6.4, -0.06, 6.4, 0.06, WHITE);

    Prop net{{0, 0, 0.95, 0.07, 12.4, 0.1, WHITE}};
    // 20 * 0.31 is 6.2, half the length of the tape, so the two thicker end cords stand as posts
    // right under its ends.
    for (int cord = -20; cord <= 20; ++cord)
        net.push_back({0, cord * 0.31, 0, 0.05, std::abs(cord) == 20 ? 0.16 : 0.05, 0.95, CHARCOAL});
    stage.put(net, {0, 0});
    for (const double x : {-4.0, 4.0})
        stage.put(bench(), {x, 7.4}, Facing::SOUTH);
    stage.put(person(TEAL), {0, 7.2}, Facing::SOUTH);

    // The ball flies from one player to the other and back.
    const double flight = std::abs(2 * stage.cycle(3.2) - 1);
    const QPointF west(-9, 2.6 * stage.sway(7));
    const QPointF east(9.5, 2.6 * stage.sway(5.3, 0.4));
    stage.put(person(WHITE, stage.sway(0.7)), west);
    stage.put(person(BLUE, stage.sway(0.8)), east, Facing::WEST);
    // The path joins the players' current places, so the ball meets them even as they sway. Its
    // height peaks at 0.9 + 6 * 0.25, or 2.4 m, halfway.
    stage.put({ball(0, 0, 0.9 + 6 * flight * (1 - flight), 0.3, 0xe8f24a)}, west + (east - west) * flight);
}

void setStation(Stage& stage)
{
    stage.paint(-55, 9.5, FAR, FAR, LAWN);
    stage.backdrop(building({9, 11}, 8, 2, 0xd9775a));
    for (const double y : {4.0, -6.5}) {
        // Bed, sleepers and rails have to be painted in this order, each over the last.
        stage.paint(-55, y - 1.5, 70, y + 1.5, stage.ground(78));
        for (int sleeper = -40; sleeper < 50; ++sleeper)
            stage.paint(sleeper, y - 1.15, sleeper + 0.35, y + 1.15, 0x59402d);
        for (const double rail : {y - 0.75, y + 0.75})
            stage.paint(-55, rail - 0.06, 70, rail + 0.06, WHITE);
    }
    stage.paint(-55, 1.7, 70, 2, YELLOW);
    stage.paint(-55, -4.5, 70, -4.2, YELLOW);
    plantRow(stage, -28, -3, 12, 6);
    plantRow(stage, 23, 42, 12, 6);

    for (const double x : {-18.0, -7.0, 4.0, 15.0}) {
        stage.put(lampPost(), {x, -1.2});
        stage.put(bench(), {x + 2.5, -1.2}, Facing::SOUTH);
    }
    stage.put(person(WHITE), {-2.4, 0.2}, Facing::NORTH);
    stage.put({{0, 0, 0, 0.55, 0.3, 0.75, RED}}, {-1.7, 0.1});
    stroll(stage, BLUE, {-10, 0.8}, {9, 0.8});
    stroll(stage, RED, {10, -3}, {-8, -3}, 0.3);
    stroll(stage, TEAL, {-3, -2.4}, {14, -2.4}, 0.6);

    // The train slows down along the platform, and pulls out again.
    const double progress = 2 * stage.cycle(24) - 1;
    // The train comes from -60 and leaves at 64. Around progress 0 it moves at about 0.8 metres a
    // second, against nearly 14 at the ends; it never quite stops.
    const double middle = 2 + 10 * progress + 52 * std::pow(progress, 3);
    // Carriages are 9.6 m long, so 10 m steps leave a gap of 0.4. Each is put down by itself and
    // takes its own turn in the order of distance.
    for (const double x : {-10.0, 0.0, 10.0})
        stage.put(carriage(RED), {middle + x, 4});
}

} // namespace tavio::demo
