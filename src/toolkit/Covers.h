#pragma once

#include <QRegion>
#include <QTransform>

#include <optional>
#include <unordered_map>
#include <vector>

namespace tavio {

class Widget;

/// What opaque widgets hide in one paint of the stage, which therefore needs no painting beneath them.
class Covers {
public:
    /// Looks for opaque widgets in the tree, for a paint of this region of the viewport.
    void find(const Widget& root, const QTransform& toViewport, const QRegion& painted);

    /// After the paint.
    void clear();

    bool isKnown() const { return _isKnown; }

    /// What of the paint lies beneath no opaque widget.
    QRegion bare() const { return _painted - _hidden; }

    /// What of the paint a widget must still draw, in the viewport's pixels. None when nothing above it in
    /// its tree hides any of it.
    std::optional<QRegion> shownOf(const Widget& widget) const;

private:
    void look(const Widget& widget, const QTransform& toViewport, QRect clip, double opacity);

    QRegion _painted;
    QRegion _hidden;
    std::unordered_map<const Widget*, QRegion> _hiddenWithin;
    std::vector<const Widget*> _path;
    bool _isKnown = false;
};

/// The pixels that lie wholly inside the rectangle.
QRect pixelsInside(const QRectF& rect);

} // namespace tavio
