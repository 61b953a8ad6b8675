#pragma once

#include "toolkit/Widget.h"

namespace tavio {

/// Where a box puts its children along one axis. With NONE each keeps the place that its anchors give it.
enum class Align { NONE, START, CENTER, END };

/// Lines its visible children up in a row or a column.
class Box : public Widget {
public:
    Box(Stage& stage, Qt::Orientation direction);

    void set_align(Qt::Orientation axis, Align align)
    {
        arrange(axis == Qt::Horizontal ? _alignX : _alignY, align);
    }

    /// The space between neighbours.
    void set_gap(double gap) { arrange(_gap, gap); }
    double get_gap() const { return _gap; }

    /// The children share the length of the line equally.
    void set_equalChildren(bool equal) { arrange(_equalChildren, equal); }

    /// The first and the last child are pushed to opposite edges.
    void set_apart(bool apart) { arrange(_apart, apart); }

protected:
    QSizeF contentSize(double maxWidth) const override;
    void alignElements() override;

private:
    struct Item {
        Widget* widget;
        double length;  ///< Along the line.
        double breadth; ///< Across it.
    };

    template <typename T>
    void arrange(T& property, T value)
    {
        if (std::exchange(property, value) != value)
            invalidateLayout();
    }

    /// Swaps the sides of a column's sizes, so that everything can be reckoned as for a row.
    QSizeF asRow(QSizeF size) const { return _direction == Qt::Horizontal ? size : size.transposed(); }

    std::vector<Item> measure(QSizeF room) const;
    double lengthOf(const std::vector<Item>& items) const;
    void fit(std::vector<Item>& items, double room) const;
    double positionOf(const Widget& child, Qt::Orientation axis, double extent) const;

    Qt::Orientation _direction;
    Align _alignX = Align::CENTER;
    Align _alignY = Align::CENTER;
    double _gap = 0;
    bool _equalChildren = false;
    bool _apart = false;
};

class HBox : public Box {
public:
    explicit HBox(Stage& stage)
        : Box(stage, Qt::Horizontal)
    {
    }
};

class VBox : public Box {
public:
    explicit VBox(Stage& stage)
        : Box(stage, Qt::Vertical)
    {
    }
};

} // namespace tavio
