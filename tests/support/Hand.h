#pragma once

#include "support/ManualClock.h"
#include "toolkit/Stage.h"
#include "toolkit/Widget.h"

#include <QEventPoint>

#include <map>

namespace tavio {

/// Works a stage as a user does, with real mouse, touch and key events. Positions are in screen pixels. What
/// takes time moves the clock.
class Hand {
public:
    Hand(Stage& stage, ManualClock& clock);

    // The mouse.
    void moveTo(QPoint position);
    void press(QPoint position);
    void release(QPoint position);
    void wheel(QPoint position, int steps);

    // Fingers, by number.
    void touch(int finger, QPoint position);
    void lift(int finger);

    void tap(QPoint position);
    void tap(const Widget& widget) { tap(centreOf(widget)); }
    void longPress(const Widget& widget);

    /// One finger along a line, lifted at its end.
    void drag(QPoint from, QPoint to, Clock::Duration duration);

    /// A fast stroke through the middle of a widget: -1 to the left, 1 to the right.
    void swipe(const Widget& widget, int direction);

    /// Two fingers on either side of a point, from one distance to another.
    void pinch(QPoint centre, int fromDistance, int toDistance);

    void key(Qt::Key key);
    void type(const QString& text);

    static QRect areaOf(const Widget& widget);
    static QPoint centreOf(const Widget& widget) { return areaOf(widget).center(); }

private:
    void report(int changed, QEventPoint::State state);

    Stage& _stage;
    ManualClock& _clock;
    std::map<int, QPoint> _fingers;
};

} // namespace tavio
