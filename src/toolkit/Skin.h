#pragma once

#include <QBrush>
#include <QColor>
#include <QMarginsF>
#include <QRectF>

#include <optional>
#include <vector>

class QPainter;

namespace tavio {

class Widget;

/// Paints a widget's background.
class Skin {
public:
    virtual ~Skin() = default;

    virtual void draw(QPainter& painter, const Widget& widget) const = 0;

    /// How far the drawing reaches beyond the widget's edges, in units.
    virtual double overhang() const { return 0; }
};

/// A rectangle in one colour. Without a colour it draws nothing.
class PlainFill final : public Skin {
public:
    PlainFill() = default;
    explicit PlainFill(QRgb color, double alpha = 1, QMarginsF inset = {}, double corners = 0);

    void draw(QPainter& painter, const Widget& widget) const override;

    std::optional<QRgb> color;
    double alpha = 1;
    QMarginsF inset;
    double corners = 0; ///< Diameter of the rounding.
};

/// A rectangle with a linear gradient.
class Gradient final : public Skin {
public:
    struct Look {
        std::vector<QRgb> colors;
        std::vector<int> stops; ///< From 0 to 255. Spread evenly when empty.
        Qt::Orientation direction = Qt::Vertical;
        double inset = 0;
        double border = 0;
        QRgb borderColor = 0;
        double corners = 0;
    };

    explicit Gradient(Look look);

    void draw(QPainter& painter, const Widget& widget) const override;

private:
    Look _look;
};

/// An inset fill over a full one, which shows as a stripe along the edge.
class Layered final : public Skin {
public:
    Layered(QRgb behind, QRgb front, QMarginsF frontInset);

    void draw(QPainter& painter, const Widget& widget) const override;

private:
    PlainFill _behind;
    PlainFill _front;
};

/// The colour 0xRRGGBB at an opacity from 0 to 1.
QColor colorOf(QRgb rgb, double alpha = 1);

/// Fills a rectangle on whole device pixels, at least one each way, so that lines are sharp at every scale.
void fillSharp(QPainter& painter, const QRectF& rect, const QBrush& brush);

} // namespace tavio
