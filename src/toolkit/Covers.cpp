/*
 * Works out which pixels of a paint lie under opaque widgets. find walks the visible tree from the
 * root, and look adds opaque areas to the overall region and to those of the widget's ancestors,
 * which shownOf later subtracts from the painted region. The results hold until clear or the next
 * find.
 */
#include "toolkit/Covers.h"

#include "toolkit/Widget.h"

#include <cmath>

namespace tavio {

QRect pixelsInside(const QRectF& rect)
{
    // Reckoning in units leaves the edges of whole pixels a hair's breadth off.
    constexpr double SLACK = 1e-6;
    const QPoint topLeft(static_cast<int>(std::ceil(rect.left() - SLACK)),
                         static_cast<int>(std::ceil(rect.top() - SLACK)));
    const QPoint bottomRight(static_cast<int>(std::floor(rect.right() + SLACK)),
                             static_cast<int>(std::floor(rect.bottom() + SLACK)));
    // QRect's corners are both inclusive, hence the minus one: edges at 0.5 and 3.5 leave pixels 1
    // and 2.
    return QRect(topLeft, bottomRight - QPoint(1, 1));
}

void Covers::find(const Widget& root, const QTransform& toViewport, const QRegion& painted)
{
    clear();
    _painted = painted;
    _isKnown = true;
    look(root, toViewport, painted.boundingRect(), 1);
}

void Covers::clear()
{
    _painted = {};
    _hidden = {};
    _hiddenWithin.clear();
    _isKnown = false;
}

void Covers::look(const Widget& widget, const QTransform& toViewport, QRect clip, double opacity)
{
    opacity *= widget.opacity();
    if (!widget.isVisible() || opacity <= 0)
        return;
    const QTransform toPixels = widget.deviceTransform(toViewport);
    if (widget.flags().testFlag(QGraphicsItem::ItemClipsChildrenToShape))
        clip &= pixelsInside(toPixels.mapRect(widget.get_rect()));
    if (clip.isEmpty())
        return;

    _path.push_back(&widget);
    for (const Widget* child : widget.get_children())
        look(*child, toViewport, clip, opacity);
    // Popped before the widget's own area is added, since a widget does not hide itself.
    _path.pop_back();

    // Only what is wholly opaque hides what lies beneath: a fade lets it through.
    const QRect hidden = opacity < 1 ? QRect() : pixelsInside(widget.coveredArea()) & clip;
    if (hidden.isEmpty())
        return;
    _hidden += hidden;
    for (const Widget* ancestor : _path)
        _hiddenWithin[ancestor] += hidden;
}

std::optional<QRegion> Covers::shownOf(const Widget& widget) const
{
    const auto hidden = _hiddenWithin.find(&widget);
    // No entry means that nothing inside the widget hides any of the paint; an empty region would
    // mean that all of it is hidden.
    if (hidden == _hiddenWithin.end())
        return std::nullopt;
    return _painted - hidden->second;
}

} // namespace tavio
