#pragma once

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "toolkit/Events.h"
#include "toolkit/Length.h"
#include "toolkit/Skin.h"
#include "toolkit/Tween.h"

#include <QGraphicsObject>
#include <QMarginsF>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace tavio {

class Stage;

/// A rectangle of the UI, with a skin and children that it places by their anchors.
///
/// Setters only note what has changed. The stage lays out what needs it before the next paint or input.
class Widget : public QGraphicsObject, public Owner {
public:
    /// What a widget asks of its parent along one axis.
    struct Placement {
        Length size = Length::content();
        Length maxSize = std::numeric_limits<double>::infinity();
        std::optional<Length> start; ///< Distance from the left or top edge.
        std::optional<Length> end;   ///< Distance from the right or bottom edge.

        /// Where the anchors put something of that extent.
        double positionIn(double room, double extent) const;
    };

    explicit Widget(Stage& stage);
    ~Widget() override;

    Stage& get_stage() const { return _stage; }

    // Life

    /// Completes a widget that has its styles, properties and children. `make` calls it.
    void create();
    bool isCreated() const { return _isCreated; }

    /// Detaches the widget, and ends its listeners, tweens and id and those of its children. Its memory goes
    /// once control is back in the event loop, so a widget may free itself from its own handler.
    void free();
    bool isFreed() const { return lifetime().hasEnded(); }

    // Tree

    Widget* get_parent() const { return _parent; }
    const std::vector<Widget*>& get_children() const { return _children; }
    bool isWithin(const Widget& ancestor) const;

    /// Adds the last, topmost child.
    template <std::derived_from<Widget> W>
    W& addChild(std::unique_ptr<W> child)
    {
        W& added = *child;
        adopt(std::move(child));
        return added;
    }

    void freeChildren();

    QString get_name() const { return objectName(); }
    void set_name(const QString& name) { setObjectName(name); }

    /// The first widget of that name below this one, or null.
    Widget* findByName(const QString& name) const;

    /// Enters the widget in the stage's registry. Throws when the id is in use.
    void set_id(const QString& id);

    // Layout

    void set_width(Length width) { place(_horizontal.size, width); }
    void set_height(Length height) { place(_vertical.size, height); }
    void set_maxWidth(Length width) { place(_horizontal.maxSize, width); }
    void set_maxHeight(Length height) { place(_vertical.maxSize, height); }
    void set_left(Length left) { place(_horizontal.start, std::optional(left)); }
    void set_right(Length right) { place(_horizontal.end, std::optional(right)); }
    void set_top(Length top) { place(_vertical.start, std::optional(top)); }
    void set_bottom(Length bottom) { place(_vertical.end, std::optional(bottom)); }
    const Placement& get_placement(Qt::Orientation axis) const;

    /// An overlay takes no place among a box's children: it lies over them, placed by its anchors.
    void set_isOverlay(bool isOverlay) { place(_isOverlay, isOverlay); }
    bool get_isOverlay() const { return _isOverlay; }

    void set_padding(const QMarginsF& padding);
    const QMarginsF& get_padding() const { return _padding; }

    /// The size that the widget takes in that much room.
    QSizeF sizeIn(QSizeF room) const;

    /// Whether it still reads when it gets less width than its content needs.
    virtual bool canShrink() const { return false; }

    /// Gives the widget its place in its parent, and lays it out there.
    void setGeometry(const QRectF& geometry);

    QSizeF get_size() const { return _size; }
    double get_width() const { return _size.width(); }
    double get_height() const { return _size.height(); }
    QRectF get_rect() const { return {{}, _size}; }

    /// Device pixels to a unit: the product of the ancestors' scales.
    double get_screenScale() const;

    /// Lays the children out now.
    virtual void refresh();

    /// Refreshes whatever has changed in and below this widget.
    void layoutIfNeeded();

    // Look

    bool get_visible() const { return _visible; }
    void set_visible(bool visible);

    const std::shared_ptr<Skin>& get_skin() const { return _skin; }
    void set_skin(std::shared_ptr<Skin> skin);
    void set_skinName(const QString& name);

    /// With overflow off, nothing of the widget is drawn or touched outside its rectangle.
    void set_overflow(bool overflow) { setFlag(ItemClipsChildrenToShape, !overflow); }

    /// A shift from the place that the layout gives.
    QPointF get_offset() const { return _offset; }
    void set_offset(QPointF offset);

    /// Tweens the opacity. Fading to more than 0 shows the widget, and a fade that ends at 0 hides it.
    void fadeTo(double target, Motion motion, std::function<void()> onComplete = {});

    /// Tweens the offset.
    void slideTo(QPointF target, Motion motion, std::function<void()> onComplete = {});

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

    /// Repaints at the next display frame, in one pass with whatever else changes until then.
    void repaintAtNextFrame();

    /// The part of the viewport, in its pixels, that the widget's own painting now fills with opaque colour.
    /// What lies beneath it there is not painted. None by default.
    virtual QRectF coveredArea() const { return {}; }

    // Input

    /// Switched off, touches pass through the widget itself.
    void set_inputEnabled(bool enabled) { _inputEnabled = enabled; }

    /// Switched off, a touch on a child counts as one on the widget.
    void set_childInputEnabled(bool enabled) { _childInputEnabled = enabled; }

    /// Both switches.
    void set_takesInput(bool takesInput) { _inputEnabled = _childInputEnabled = takesInput; }

    /// The topmost widget that takes a touch at this point of the widget, or null.
    Widget* widgetAt(QPointF point);

    virtual Qt::CursorShape cursorShape() const { return Qt::ArrowCursor; }

    /// The widget's own handling comes first, then its listeners.
    void deliver(const PointerEvent& event);

    Signal<const PointerEvent&> onPointer;
    Signal<> onPointerClick;
    Signal<const Gesture&> onGesture;

protected:
    virtual void onCreate() {}
    virtual void onResize() {}

    /// The widget is about to be freed.
    virtual void onFree() {}

    /// It came into view or went out of it, by itself or with an ancestor.
    virtual void onShownChange(bool /*isShown*/) {}

    virtual void handlePointer(const PointerEvent&) {}

    /// Whether a touch on the widget's own area stops there.
    virtual bool isSolid() const { return _skin != nullptr; }

    /// The skin to paint now.
    virtual const Skin* currentSkin() const { return _skin.get(); }

    /// The size of what the widget holds, without padding, when it may be that wide at most.
    virtual QSizeF contentSize(double /*maxWidth*/) const { return {0, 0}; }

    /// Gives every child its geometry.
    virtual void alignElements();

    void placeByAnchors(Widget& child) const;

    /// Moves a child in the order of layout.
    void moveChild(Widget& child, std::size_t index);

    /// What the widget holds, or how it arranges that, has changed.
    void invalidateLayout();

    Clock& clock() const;

    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    template <typename T>
    void place(T& property, const T& value)
    {
        if (std::exchange(property, value) != value && _parent)
            _parent->invalidateLayout();
    }

    void adopt(std::unique_ptr<Widget> child);
    void retire();
    void releaseId();
    void repaint() { update(); }

    Stage& _stage;
    Widget* _parent = nullptr;
    std::vector<Widget*> _children;
    QString _id;

    Placement _horizontal;
    Placement _vertical;
    QMarginsF _padding;
    QSizeF _size{0, 0};
    QPointF _origin;
    QPointF _offset;

    std::shared_ptr<Skin> _skin;
    Tween _fade;
    Tween _slide;

    bool _isCreated = false;
    bool _isOverlay = false;
    bool _visible = true;
    bool _inputEnabled = true;
    bool _childInputEnabled = true;
    bool _needsRefresh = true;
    bool _hasChangedChild = false;
};

} // namespace tavio
