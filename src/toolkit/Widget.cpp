/*
 * Keeps a tree of widgets laid out, draws them through their skins and hands touches to them. A
 * change marks the widget and its ancestors and schedules a layout with the stage; layoutIfNeeded
 * then follows the marks down, while sizeIn measures a child and setGeometry places it. The order
 * of _children serves both layout and hit tests. Freeing detaches a subtree at once but leaves its
 * deletion to the stage.
 */
#include "toolkit/Widget.h"

#include "toolkit/Stage.h"

#include <QGraphicsScene>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tavio {

double Widget::Placement::positionIn(double room, double extent) const
{
    // The end anchor wins over the start: in a room of 300, an extent of 80 with an end distance
    // of 20 lands at 200.
    if (end)
        return room - end->in(room)-extent;
    return start ? start->in(room) : 0;
}

Widget::Widget(Stage& stage)
    : _stage(stage)
{
}

Widget::~Widget()
{
    // Gives the id back when the widget is deleted without free. After free the id is already
    // empty.
    releaseId();
}

Clock& Widget::clock() const
{
    return _stage.clock;
}

void Widget::create()
{
    _isCreated = true;
    onCreate();
}

void Widget::free()
{
    if (isFreed())
        return;
    _stage.pointers.cancelWithin(*this);
    retire();
    // Only the link to the parent is cut. The children stay attached to this widget.
    if (Widget* parent = std::exchange(_parent, nullptr)) {
        std::erase(parent->_children, this);
        parent->invalidateLayout();
    }
    if (scene())
        scene()->removeItem(this);
    setParentItem(nullptr);
    _stage.deleteLater(*this);
}

void Widget::retire()
{
    // Runs for the whole subtree, parents first, so isFreed holds for descendants too. onFree
    // comes before the lifetime, tweens and id end.
    onFree();
    lifetime().end();
    _fade.stop();
    _slide.stop();
    releaseId();
    for (Widget* child : _children)
        child->retire();
}

void Widget::freeChildren()
{
    // Each free erases the child from _children, so the loop takes the last one anew instead of
    // iterating.
    while (!_children.empty())
        _children.back()->free();
}

void Widget::adopt(std::unique_ptr<Widget> child)
{
    child->_parent = this;
    _children.push_back(child.get());
    // From here the parent item owns the child, as Qt deletes child items with their parent.
    child.release()->setParentItem(this);
    _hasChangedChild = true;
    invalidateLayout();
}

void Widget::moveChild(Widget& child, std::size_t index)
{
    // The index counts after the removal: moving A in A, B, C to index 1 gives B, A, C. An index
    // past the end puts the child last.
    std::erase(_children, &child);
    _children.insert(_children.begin() + std::min(index, _children.size()), &child);
    invalidateLayout();
}

bool Widget::isWithin(const Widget& ancestor) const
{
    return this == &ancestor || (_parent && _parent->isWithin(ancestor));
}

Widget* Widget::findByName(const QString& name) const
{
    // Depth first: a match below the first child comes before the second child itself.
    for (Widget* child : _children) {
        if (Widget* found = child->get_name() == name ? child : child->findByName(name))
            return found;
    }
    return nullptr;
}

void Widget::set_id(const QString& id)
{
    // _id is set only after registering succeeds. If that throws, the widget has no id and cannot
    // later release one that another widget holds.
    releaseId();
    _stage.registerId(id, *this);
    _id = id;
}

void Widget::releaseId()
{
    if (!_id.isEmpty())
        _stage.releaseId(std::exchange(_id, {}));
}

const Widget::Placement& Widget::get_placement(Qt::Orientation axis) const
{
    return axis == Qt::Horizontal ? _horizontal : _vertical;
}

void Widget::set_padding(const QMarginsF& padding)
{
    if (std::exchange(_padding, padding) != padding)
        invalidateLayout();
}

QSizeF Widget::sizeIn(QSizeF room) const
{
    const QSizeF maxSize(_horizontal.maxSize.in(room.width()), _vertical.maxSize.in(room.height()));
    QSizeF size =
        QSizeF(_horizontal.size.in(room.width()), _vertical.size.in(room.height())).boundedTo(maxSize);

    const bool widthFollowsContent = _horizontal.size.is(Length::Kind::CONTENT);
    const bool heightFollowsContent = _vertical.size.is(Length::Kind::CONTENT);
    if (widthFollowsContent || heightFollowsContent) {
        // A width that follows the content or takes the rest is not known yet, so the content is
        // measured in all the room up to the maximum. With a room of 300, a maximum of 200 and a
        // padding of 10 on each side, contentSize gets 180; if it answers 100, the width becomes
        // 120.
        const bool isWidthOpen = widthFollowsContent || _horizontal.size.is(Length::Kind::REST);
        const double outerWidth = isWidthOpen ? std::min(room.width(), maxSize.width()) : size.width();
        const QSizeF content = contentSize(outerWidth - _padding.left() - _padding.right()).grownBy(_padding);
        if (widthFollowsContent)
            size.setWidth(content.width());
        if (heightFollowsContent)
            size.setHeight(content.height());
    }
    return size.boundedTo(maxSize).expandedTo({0, 0});
}

void Widget::setGeometry(const QRectF& geometry)
{
    _origin = geometry.topLeft();
    setPos(_origin + _offset);
    if (geometry.size() != _size) {
        // Qt must hear of the change before boundingRect gives a new result. _size is set before
        // onResize and the layout, which read it.
        prepareGeometryChange();
        _size = geometry.size();
        _needsRefresh = true;
        onResize();
    }
    // Needed at an unchanged size too, since marks may be waiting in or below the widget.
    layoutIfNeeded();
}

double Widget::get_screenScale() const
{
    // The widget's own scale is left out: a child of a root scaled by 2, at a device pixel ratio
    // of 1.5, gets 3.
    return _parent ? _parent->get_screenScale() * _parent->scale() : _stage.devicePixelRatio();
}

void Widget::refresh()
{
    alignElements();
}

void Widget::alignElements()
{
    for (Widget* child : _children)
        placeByAnchors(*child);
}

void Widget::placeByAnchors(Widget& child) const
{
    const QSizeF size = child.sizeIn(_size);
    child.setGeometry({{child._horizontal.positionIn(get_width(), size.width()),
                        child._vertical.positionIn(get_height(), size.height())},
                       size});
}

void Widget::invalidateLayout()
{
    _needsRefresh = true;
    // Marks the path from the root, which layoutIfNeeded follows to reach this widget.
    for (Widget* ancestor = _parent; ancestor; ancestor = ancestor->_parent)
        ancestor->_hasChangedChild = true;
    // A size that follows the content may now differ, so the parent must arrange again. This
    // climbs until a widget has neither axis on content.
    if (_parent && (_horizontal.size.is(Length::Kind::CONTENT) || _vertical.size.is(Length::Kind::CONTENT)))
        _parent->invalidateLayout();
    _stage.scheduleLayout();
}

void Widget::layoutIfNeeded()
{
    // The mark is cleared before the work, so one set during refresh is not lost.
    if (std::exchange(_needsRefresh, false))
        refresh();
    if (std::exchange(_hasChangedChild, false)) {
        // The copy keeps the loop valid when a child's layout changes _children.
        for (Widget* child : std::vector(_children))
            child->layoutIfNeeded();
    }
}

void Widget::set_visible(bool visible)
{
    if (_visible == visible)
        return;
    // _visible is the widget's own switch, whereas Qt's visibility also drops when an ancestor is
    // hidden.
    place(_visible, visible);
    setVisible(visible);
    if (!visible)
        _stage.pointers.cancelWithin(*this);
}

QVariant Widget::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemVisibleHasChanged)
        onShownChange(value.toBool());
    return value;
}

void Widget::set_skin(std::shared_ptr<Skin> skin)
{
    if (skin == _skin)
        return;
    // The skin's overhang is part of boundingRect.
    prepareGeometryChange();
    _skin = std::move(skin);
}

void Widget::set_skinName(const QString& name)
{
    set_skin(_stage.theme.makeSkin(name));
}

void Widget::set_offset(QPointF offset)
{
    _offset = offset;
    setPos(_origin + _offset);
}

void Widget::fadeTo(double target, Motion motion, std::function<void()> onComplete)
{
    if (isFreed())
        return;
    if (target > 0)
        set_visible(true);
    _fade.start(
        clock(), motion,
        [this, from = opacity(), target](double t) { setOpacity(std::lerp(from, target, t)); },
        [this, target, onComplete = std::move(onComplete)] {
            set_visible(target > 0);
            if (onComplete)
                onComplete();
        });
}

void Widget::slideTo(QPointF target, Motion motion, std::function<void()> onComplete)
{
    if (isFreed())
        return;
    _slide.start(
        clock(), motion,
        [this, from = _offset, target](double t) { set_offset(from * (1 - t) + target * t); },
        std::move(onComplete));
}

QRectF Widget::boundingRect() const
{
    const double overhang = _skin ? _skin->overhang() : 0;
    return get_rect().adjusted(-overhang, -overhang, overhang, overhang);
}

QPainterPath Widget::shape() const
{
    // Without the overhang, so that clipping children to the shape cuts at the rectangle.
    QPainterPath path;
    path.addRect(get_rect());
    return path;
}

void Widget::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const Skin* skin = currentSkin();
    if (!skin)
        return;
    const std::optional<QRegion> shown = _stage._covers.shownOf(*this);
    if (!shown) {
        skin->draw(*painter, *this);
        return;
    }
    if (shown->isEmpty())
        return;

    // The region is in the viewport's pixels.
    painter->save();
    const QTransform toViewport = painter->worldTransform();
    // The clip is set without a transform, then the widget's own returns for the skin.
    // Intersecting keeps any clip already in force.
    painter->resetTransform();
    painter->setClipRegion(*shown, Qt::IntersectClip);
    painter->setWorldTransform(toViewport);
    skin->draw(*painter, *this);
    painter->restore();
}

void Widget::repaintAtNextFrame()
{
    clock().onTick.addOnce(this, &Widget::repaint);
}

Widget* Widget::widgetAt(QPointF point)
{
    const bool isInside = get_rect().contains(point);
    // A point outside still goes to the children unless they are clipped, as they may reach beyond
    // the rectangle.
    if (!_visible || (!isInside && flags().testFlag(ItemClipsChildrenToShape)))
        return nullptr;

    Widget* const self = _inputEnabled ? this : nullptr;
    for (std::size_t below = _children.size(); below > 0; --below) {
        Widget& child = *_children[below - 1];
        // The last child lies on top and is asked first. With both switches off, a hit on a child
        // gives null.
        if (Widget* hit = child.widgetAt(child.mapFromParent(point)))
            return _childInputEnabled ? hit : self;
    }
    return isInside && isSolid() ? self : nullptr;
}

void Widget::deliver(const PointerEvent& event)
{
    // Any handler may free the widget, so this is asked again before each step.
    if (!isFreed())
        handlePointer(event);
    if (!isFreed())
        onPointer.dispatch(event);
    if (!isFreed() && event.type == PointerEvent::Type::CLICK)
        onPointerClick.dispatch();
}

} // namespace tavio
