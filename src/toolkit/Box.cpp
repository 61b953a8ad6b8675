/*
 * Lays children out in a row or a column with one set of sums, by turning a column's sizes on
 * their side. contentSize reports the size that the children ask for; alignElements measures them
 * again within the real size, lets fit stretch or cut them and then sets their geometry. Overlays
 * and hidden children take no part in the line.
 */
#include "toolkit/Box.h"

#include <algorithm>

namespace tavio {

namespace {

bool isInLine(const Widget* child)
{
    return child->get_visible() && !child->get_isOverlay();
}

} // namespace

Box::Box(Stage& stage, Qt::Orientation direction)
    : Widget(stage)
    , _direction(direction)
{
}

std::vector<Box::Item> Box::measure(QSizeF room) const
{
    std::vector<Item> items;
    for (Widget* child : get_children()) {
        if (isInLine(child)) {
            const QSizeF size = asRow(child->sizeIn(room));
            items.push_back({child, size.width(), size.height()});
        }
    }
    return items;
}

double Box::lengthOf(const std::vector<Item>& items) const
{
    double length = 0;
    for (const Item& item : items)
        length += item.length;
    // The size is unsigned, so without the check for empty items its minus one would wrap to a
    // huge number.
    return items.empty() ? 0 : length + _gap * (items.size() - 1);
}

QSizeF Box::contentSize(double maxWidth) const
{
    const std::vector<Item> items = measure({maxWidth, 0});
    double breadth = 0;
    for (const Item& item : items)
        breadth = std::max(breadth, item.breadth);
    // asRow undoes itself, so it also turns the result back into width and height.
    return asRow({lengthOf(items), breadth});
}

/// Hands room to spare to the children that take the rest, and takes a lack of it from those that can shrink.
void Box::fit(std::vector<Item>& items, double room) const
{
    const auto takesRest = [this](const Item& item) {
        return _equalChildren || item.widget->get_placement(_direction).size.is(Length::Kind::REST);
    };
    // Takers start from nothing, so that spare counts only the others and the gaps. With room 100,
    // a fixed 60, two takers and gaps of 5, spare is 30 and each taker gets 15.
    for (Item& item : items) {
        if (takesRest(item))
            item.length = 0;
    }

    double spare = room - lengthOf(items);
    const auto takers = std::ranges::count_if(items, takesRest);
    // Going from the back makes the last children give way first. In a row, lengths of 80 and 50
    // in a room of 100 become 80 and 20 if both can shrink.
    for (std::size_t remaining = items.size(); remaining > 0; --remaining) {
        Item& item = items[remaining - 1];
        if (spare > 0 && takesRest(item)) {
            item.length = spare / takers;
        } else if (spare < 0 && _direction == Qt::Horizontal && item.widget->canShrink()) {
            const double cut = std::min(item.length, -spare);
            item.length -= cut;
            spare += cut;
        }
    }
}

double Box::positionOf(const Widget& child, Qt::Orientation axis, double extent) const
{
    const bool isHorizontal = axis == Qt::Horizontal;
    const QRectF inner = get_rect() - get_padding();
    const double start = isHorizontal ? inner.left() : inner.top();
    const double spare = (isHorizontal ? inner.width() : inner.height()) - extent;
    switch (isHorizontal ? _alignX : _alignY) {
    case Align::START:
        return start;
    case Align::CENTER:
        return start + spare / 2;
    case Align::END:
        return start + spare;
    case Align::NONE:
        break;
    }
    // Anchors count from the box's full size, not from inside its padding.
    return child.get_placement(axis).positionIn(isHorizontal ? get_width() : get_height(), extent);
}

void Box::alignElements()
{
    // Overlays come first, as a box without children in line returns early below.
    for (Widget* child : get_children()) {
        if (child->get_isOverlay())
            placeByAnchors(*child);
    }

    const QSizeF room = get_size().shrunkBy(get_padding());
    std::vector<Item> items = measure(room);
    if (items.empty())
        return;
    const double roomLength = asRow(room).width();
    fit(items, roomLength);

    const bool isRow = _direction == Qt::Horizontal;
    const bool isAnchored = (isRow ? _alignX : _alignY) == Align::NONE;
    const bool isApart = _apart && items.size() > 1;
    const double length = lengthOf(items);
    // Three items with a length of 70 in a room of 100 and a gap of 5 end up 20 apart.
    const double gap = isApart ? _gap + (roomLength - length) / (items.size() - 1) : _gap;

    double next = positionOf(*items.front().widget, _direction, isApart ? roomLength : length);
    for (const auto& [widget, extent, breadth] : items) {
        const double along = isAnchored ? positionOf(*widget, _direction, extent) : next;
        const double across = positionOf(*widget, isRow ? Qt::Vertical : Qt::Horizontal, breadth);
        widget->setGeometry(isRow ? QRectF(along, across, extent, breadth)
                                  : QRectF(across, along, breadth, extent));
        next += extent + gap;
    }
}

} // namespace tavio
