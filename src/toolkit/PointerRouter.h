#pragma once

#include "toolkit/Events.h"

#include <QPointer>

#include <functional>
#include <map>
#include <vector>

namespace tavio {

class Stage;
class Widget;

/// Turns the moves of fingers and of the mouse into the pointer events of the widgets under them.
class PointerRouter {
public:
    explicit PointerRouter(Stage& stage);

    void move(int pointer, QPointF position);
    void press(int pointer, QPointF position, bool isDoubleTap = false);
    void release(int pointer, QPointF position);
    void wheel(QPointF position, double turn);

    /// The pointer is gone: a finger off the screen, the mouse out of the window.
    void leave(int pointer);

    /// Keeps the rest of a press for this widget. It is cancelled for the widgets inside.
    void capture(int pointer, Widget& widget);

    /// Ends every press and hover on this widget and the widgets inside it.
    void cancelWithin(const Widget& widget);

    /// The topmost widget under the pointer, or null.
    Widget* hovered(int pointer) const;

private:
    /// A widget and its ancestors, topmost first. Any handler may free some of them.
    using Chain = std::vector<QPointer<Widget>>;

    struct Pointer {
        QPointF position;
        Chain hovered;
        Chain pressed;
        QPointer<Widget> captor;
    };

    Chain chainAt(QPointF position) const;
    void hover(int pointer, QPointF position);
    void cancel(int pointer, const std::function<bool(const Widget&)>& isCancelled);
    void send(PointerEvent::Type type, int pointer, Chain chain, bool isDoubleTap = false);

    Stage& _stage;
    std::map<int, Pointer> _pointers;
    double _unfinishedTurn = 0;
};

} // namespace tavio
