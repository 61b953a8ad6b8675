#pragma once

#include <QColor>
#include <QPointF>
#include <QPolygonF>

#include <vector>

class QPainter;

namespace tavio::demo {

/// A block or a ball, in metres: x runs east, y north and z up. It is centred on x and y and stands on z.
struct Solid {
    double x, y, z;
    double width, depth, height;
    QRgb color;
    double taper = 1; ///< The size of a block's top against its base.
    bool isBall = false;
};

/// A thing made of solids, facing east.
using Prop = std::vector<Solid>;

enum class Facing { EAST, NORTH, WEST, SOUTH };

/// A patch of ground that a camera looks down on from the south-west, at one moment.
class Stage {
public:
    /// `span` is the number of metres that fill the height of the view.
    Stage(QPainter& painter, QColor ground, double span, double seconds);

    /// The ground's colour made lighter (above 100) or darker.
    QRgb ground(int percent) const;

    /// Runs from 0 to 1 in a period of seconds, over and over.
    double cycle(double period, double offset = 0) const;

    /// Sways between -1 and 1 in a period of seconds.
    double sway(double period, double offset = 0) const;

    /// Paints the ground between two corners.
    void paint(double west, double south, double east, double north, QRgb color);
    void paintDisc(QPointF centre, double radius, QColor color);

    /// Draws solids at once and in their order: walls, and whatever else is behind everything.
    void backdrop(const Prop& solids);

    /// Sets a prop down. `finish` draws them all, the nearest last.
    void put(Prop prop, QPointF place, Facing facing = Facing::EAST);
    void finish();

private:
    struct Placed {
        double distance;
        Prop prop;
    };

    QPointF project(double x, double y, double z) const;
    double magnification(double x, double y, double z) const;
    void fill(const QPolygonF& polygon, QColor color);
    void drawShadow(const Prop& prop);
    void drawBlock(const Solid& block);
    void drawBall(const Solid& ball);

    QPainter& _painter;
    QColor _ground;
    double _span;
    double _seconds;
    std::vector<Placed> _placed;
};

} // namespace tavio::demo
