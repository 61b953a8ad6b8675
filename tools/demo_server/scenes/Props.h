#pragma once

#include "demo_server/scenes/Stage.h"

namespace tavio::demo {

constexpr QRgb WHITE = 0xf4f5f2;
constexpr QRgb SILVER = 0xc3c9cf;
constexpr QRgb CONCRETE = 0xb9b8b2;
constexpr QRgb CHARCOAL = 0x2e323a;
constexpr QRgb GLASS = 0x33506b;
constexpr QRgb SKY = 0xbfe6fa;
constexpr QRgb RED = 0xe04a42;
constexpr QRgb ORANGE = 0xf59134;
constexpr QRgb YELLOW = 0xf7cd46;
constexpr QRgb GREEN = 0x45a552;
constexpr QRgb TEAL = 0x2ebdb0;
constexpr QRgb BLUE = 0x3b7be0;
constexpr QRgb WOOD = 0xa97144;
constexpr QRgb CARDBOARD = 0xe0ac6b;

/// One of a row of bright colours, for any number.
QRgb assorted(int number);

Solid ball(double x, double y, double z, double diameter, QRgb color);

Prop tree(double size = 1);
Prop plant();
Prop lampPost();
Prop bench();
Prop sofa(QRgb color);
Prop table();
Prop desk(QRgb screen);
Prop rack(int number);
Prop pallet(int layers);
Prop container(QRgb color, double z = 0);

/// `stride` runs from -1 to 1 as the legs swing.
Prop person(QRgb shirt, double stride = 0);

Prop car(QRgb color);
Prop van(QRgb color);
Prop forklift();
Prop boat(QRgb color);
Prop carriage(QRgb stripe);

/// Sends a prop along a straight way, again every period of seconds.
void travel(Stage& stage, Prop prop, QPointF from, QPointF to, double period, double offset = 0);

/// Sends a prop there and back.
void shuttle(Stage& stage, Prop prop, QPointF from, QPointF to, double period, double offset = 0);

/// Has somebody walk there and back.
void stroll(Stage& stage, QRgb shirt, QPointF from, QPointF to, double offset = 0);

} // namespace tavio::demo
