#include "toolkit/Stage.h"

#include "toolkit/Widget.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <stdexcept>

namespace tavio {

namespace {

/// Fingers count from 0.
constexpr int MOUSE = -1;

/// What may act on a widget. A pointer that merely moves over the window does not.
bool isAction(const QEvent& event)
{
    const QEvent::Type type = event.type();
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick
           || type == QEvent::TouchBegin || type == QEvent::Wheel;
}

} // namespace

Stage::Stage(Clock& clock)
    : clock(clock)
    , pointers(*this)
    , _root(new Widget(*this))
{
    // Widgets move all the time and are found by walking their tree, so an index would only cost.
    _scene.setItemIndexMethod(QGraphicsScene::NoIndex);
    _scene.addItem(_root);
    setScene(&_scene);

    setFrameShape(NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundBrush(Qt::black);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    viewport()->setMouseTracking(true);
    viewport()->ungrabGesture(Qt::PanGesture); // A scroll area's own, which would compete for two fingers.
}

Stage::~Stage()
{
    // Widgets give their ids back as they go, so they must go before the registry.
    delete _root;
    qDeleteAll(QObjectList(_freedWidgets.children()));
}

Widget* Stage::widgetById(const QString& id) const
{
    const auto entry = _ids.find(id);
    return entry == _ids.end() ? nullptr : entry->second;
}

void Stage::registerId(const QString& id, Widget& widget)
{
    if (!_ids.emplace(id, &widget).second)
        throw std::runtime_error("Widget id in use: " + id.toStdString());
}

void Stage::deleteLater(Widget& widget)
{
    widget.setParent(&_freedWidgets);
    widget.deleteLater();
}

void Stage::scheduleLayout()
{
    if (!std::exchange(_isLayoutScheduled, true))
        QMetaObject::invokeMethod(
            this, [this] { layoutNow(); }, Qt::QueuedConnection);
}

void Stage::layoutNow()
{
    // A widget may answer its new size with changes of its own, which ask for another pass.
    while (_isLayoutScheduled) {
        _isLayoutScheduled = false;
        _root->layoutIfNeeded();
    }
}

void Stage::afterFirstPaint(Watch owner, std::function<void()> work)
{
    _deferred.push_back(tiedTo(std::move(owner), std::move(work)));
    if (_isPainted)
        QMetaObject::invokeMethod(
            this, [this] { runDeferred(); }, Qt::QueuedConnection);
}

void Stage::runDeferred()
{
    for (const auto& work : std::exchange(_deferred, {}))
        work();
}

void Stage::resizeEvent(QResizeEvent* event)
{
    const QRectF surface({}, size());
    setSceneRect(surface);
    QGraphicsView::resizeEvent(event);
    onResize.dispatch();
    _root->setGeometry(surface);
    layoutNow();
}

void Stage::keyPressEvent(QKeyEvent* event)
{
    runDeferred();
    if (event->key() != Qt::Key_Back && event->key() != Qt::Key_Escape)
        QGraphicsView::keyPressEvent(event);
    else if (!event->isAutoRepeat()) // A key held a moment too long would go back all the way and quit.
        onBackKey.dispatch();
}

void Stage::closeEvent(QCloseEvent* event)
{
    event->ignore();
    onCloseRequest.dispatch();
}

bool Stage::viewportEvent(QEvent* event)
{
    if (isAction(*event))
        runDeferred();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        handleMouse(*static_cast<QMouseEvent*>(event));
        break;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        handleTouch(*static_cast<QTouchEvent*>(event));
        break;
    case QEvent::TouchCancel:
        pointers.cancelWithin(*_root);
        break;
    case QEvent::Wheel: {
        const auto& wheel = *static_cast<QWheelEvent*>(event);
        pointers.wheel(wheel.position(), wheel.angleDelta().y() / double{QWheelEvent::DefaultDeltasPerStep});
        break;
    }
    case QEvent::Leave:
        pointers.leave(MOUSE);
        break;
    case QEvent::ContextMenu:
        break;
    case QEvent::Paint:
        paint(event);
        if (!std::exchange(_isPainted, true))
            // Once the picture is on the screen: queued, and after a round trip to the window system.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    QGuiApplication::sync();
                    runDeferred();
                },
                Qt::QueuedConnection);
        break;
    default:
        return QGraphicsView::viewportEvent(event);
    }
    event->accept();
    return true;
}

void Stage::paint(QEvent* event)
{
    layoutNow(); // The window system may ask for a paint before the queued layout has had its turn.
    _covers.find(*_root, viewportTransform(), static_cast<QPaintEvent*>(event)->region());
    QGraphicsView::viewportEvent(event);
    _covers.clear();
}

void Stage::drawBackground(QPainter* painter, const QRectF& area)
{
    if (!_covers.isKnown()) {
        QGraphicsView::drawBackground(painter, area);
        return;
    }
    painter->save();
    painter->resetTransform();
    for (const QRect& bare : _covers.bare())
        painter->fillRect(bare, backgroundBrush());
    painter->restore();
}

void Stage::handleMouse(const QMouseEvent& event)
{
    if (event.deviceType() == QInputDevice::DeviceType::TouchScreen)
        return; // The finger behind it arrives as a touch.

    const bool isDown = event.isBeginEvent() || event.type() == QEvent::MouseButtonDblClick;
    if (event.type() == QEvent::MouseMove)
        pointers.move(MOUSE, event.position());
    else if (event.button() == Qt::LeftButton && isDown)
        press(MOUSE, event.position(), event.type() == QEvent::MouseButtonDblClick);
    else if (event.button() == Qt::LeftButton)
        pointers.release(MOUSE, event.position());
    else if (event.button() == Qt::BackButton && isDown)
        onBackKey.dispatch();

    const Widget* hovered = pointers.hovered(MOUSE);
    const Qt::CursorShape shape = hovered ? hovered->cursorShape() : Qt::ArrowCursor;
    if (viewport()->cursor().shape() != shape)
        viewport()->setCursor(shape);
}

void Stage::handleTouch(const QTouchEvent& event)
{
    for (const QEventPoint& point : event.points()) {
        if (point.state() == QEventPoint::Pressed) {
            press(point.id(), point.position(), false);
        } else if (point.state() == QEventPoint::Updated) {
            pointers.move(point.id(), point.position());
        } else if (point.state() == QEventPoint::Released) {
            pointers.release(point.id(), point.position());
            pointers.leave(point.id());
        }
    }
}

void Stage::press(int pointer, QPointF position, bool isDoubleTap)
{
    // A press beside the text field that is being edited ends the edit.
    if (const QGraphicsItem* editor = _scene.focusItem();
        editor && editor->parentItem() != _root->widgetAt(position))
        takeFocus();
    pointers.press(pointer, position, isDoubleTap);
}

} // namespace tavio
