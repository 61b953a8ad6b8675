#pragma once

#include "base/Signal.h"
#include "platform/Clock.h"
#include "toolkit/Covers.h"
#include "toolkit/PointerRouter.h"
#include "toolkit/Theme.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTouchEvent>

#include <functional>
#include <map>
#include <vector>

namespace tavio {

class Radio;
class Widget;

/// The display surface: the window that shows the widgets, one unit to a pixel from its top left corner, and
/// what the widgets in it share.
class Stage final : public QGraphicsView {
public:
    explicit Stage(Clock& clock);
    ~Stage() override;

    /// Covers the surface.
    Widget& get_root() const { return *_root; }

    /// Null when no widget has the id.
    Widget* widgetById(const QString& id) const;

    /// Takes the keyboard focus off any text field.
    void takeFocus() { _scene.setFocusItem(nullptr); }

    /// Lays out what has changed, without waiting for the event loop.
    void layoutNow();

    /// Runs the work from the event loop once the window has first been painted, so that what is not on the
    /// first screen does not hold it up. Input that comes sooner waits for the work to be done.
    void afterFirstPaint(Watch owner, std::function<void()> work);

    /// Runs at once what waits for the first paint.
    void runDeferred();
    bool hasDeferred() const { return !_deferred.empty(); }

    Clock& clock;
    Theme theme;
    PointerRouter pointers;

    Signal<> onResize;

    /// The Back key, Escape or the mouse's back button.
    Signal<> onBackKey;

    /// The user asked the window to close. It stays until its owner ends it.
    Signal<> onCloseRequest;

    Signal<const Radio&> onRadioSelected;

protected:
    bool viewportEvent(QEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& area) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class Widget;

    void scheduleLayout();
    void deleteLater(Widget& widget);
    void registerId(const QString& id, Widget& widget);
    void releaseId(const QString& id) { _ids.erase(id); }

    void handleMouse(const QMouseEvent& event);
    void handleTouch(const QTouchEvent& event);
    void press(int pointer, QPointF position, bool isDoubleTap);

    void paint(QEvent* event);

    QGraphicsScene _scene;
    Widget* _root = nullptr;
    Covers _covers;
    std::map<QString, Widget*> _ids;
    QObject _freedWidgets;
    bool _isLayoutScheduled = false;
    std::vector<std::function<void()>> _deferred;
    bool _isPainted = false;
};

} // namespace tavio
