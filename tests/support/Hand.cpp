/*
 * Turns gestures into Qt events for one stage: mouse and key events go to its window through
 * QTest, wheel events straight to its viewport. `touch` and `lift` keep the map of fingers that
 * are down and send it through `report`; the larger touch gestures are built from these two.
 * Strokes move the manual clock between steps, so timers and ticks run while a finger is down.
 */
#include "support/Hand.h"

#include "support/Testing.h"

#include <QCoreApplication>
#include <QWindow>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QtTest/qtesttouch.h>

namespace tavio {

namespace {

constexpr int STROKE_STEPS = 6;

} // namespace

Hand::Hand(Stage& stage, ManualClock& clock)
    : _stage(stage)
    , _clock(clock)
{
}

QRect Hand::areaOf(const Widget& widget)
{
    // A pending layout would give the old place, and the event would miss the widget.
    widget.get_stage().layoutNow();
    return widget.mapRectToScene(widget.get_rect()).toRect();
}

void Hand::moveTo(QPoint position)
{
    QTest::mouseMove(_stage.windowHandle(), position);
}

void Hand::press(QPoint position)
{
    QTest::mousePress(_stage.windowHandle(), Qt::LeftButton, {}, position);
}

void Hand::release(QPoint position)
{
    QTest::mouseRelease(_stage.windowHandle(), Qt::LeftButton, {}, position);
}

void Hand::wheel(QPoint position, int steps)
{
    QWheelEvent event(position, _stage.mapToGlobal(position), {},
                      {0, steps * QWheelEvent::DefaultDeltasPerStep}, Qt::NoButton, {}, Qt::NoScrollPhase,
                      false);
    QCoreApplication::sendEvent(_stage.viewport(), &event);
}

void Hand::touch(int finger, QPoint position)
{
    // True for a finger that was not down yet, so the first touch presses and later ones move.
    const bool isNew = _fingers.insert_or_assign(finger, position).second;
    report(finger, isNew ? QEventPoint::Pressed : QEventPoint::Updated);
}

void Hand::lift(int finger)
{
    // Before the erase, because `report` walks the map and would not find the finger to release.
    report(finger, QEventPoint::Released);
    _fingers.erase(finger);
}

/// A touch screen reports all fingers whenever one of them changes.
void Hand::report(int changed, QEventPoint::State state)
{
    static QPointingDevice* const screen = QTest::createTouchDevice();
    // Without auto-commit, so that all fingers go out in one event. Those that did not change are
    // sent as moves to where they already are.
    auto sequence = QTest::touchEvent(_stage.windowHandle(), screen, false);
    for (const auto& [finger, position] : _fingers) {
        if (finger != changed || state == QEventPoint::Updated)
            sequence.move(finger, position);
        else if (state == QEventPoint::Pressed)
            sequence.press(finger, position);
        else
            sequence.release(finger, position);
    }
    sequence.commit(false);
}

void Hand::tap(QPoint position)
{
    touch(0, position);
    lift(0);
    processEvents();
}

void Hand::longPress(const Widget& widget)
{
    touch(0, centreOf(widget));
    _clock.run(600ms);
    lift(0);
    processEvents();
}

void Hand::drag(QPoint from, QPoint to, Clock::Duration duration)
{
    touch(0, from);
    for (int step = 1; step <= STROKE_STEPS; ++step) {
        _clock.run(duration / STROKE_STEPS);
        // From x 0 to 120 the finger stops at 20, 40 and so on; the sixth step lands on `to`
        // itself.
        touch(0, from + (to - from) * step / STROKE_STEPS);
    }
    lift(0);
    processEvents();
}

void Hand::swipe(const Widget& widget, int direction)
{
    // Above the middle, where the PTZ buttons are not.
    const QPoint middle = centreOf(widget) - QPoint(0, areaOf(widget).height() / 4);
    // To the right this runs from 60 pixels left of the middle to 60 right of it, 20 pixels every
    // 10 ms.
    const QPoint half(direction * 60, 0);
    drag(middle - half, middle + half, 60ms);
}

void Hand::pinch(QPoint centre, int fromDistance, int toDistance)
{
    for (int step = 0; step <= STROKE_STEPS; ++step) {
        // Whole numbers: from 100 to 200 the halves are 50, 58, 66, 75, 83, 91 and 100. Step 0
        // sets both fingers down at the first distance.
        const QPoint half((fromDistance + (toDistance - fromDistance) * step / STROKE_STEPS) / 2, 0);
        touch(0, centre - half);
        touch(1, centre + half);
        _clock.tick();
    }
    lift(1);
    lift(0);
    processEvents();
}

void Hand::key(Qt::Key key)
{
    QTest::keyClick(_stage.windowHandle(), key);
    processEvents();
}

void Hand::type(const QString& text)
{
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, _stage.windowHandle(), Qt::Key_unknown, QString(letter), {});
}

} // namespace tavio
