/*
 * Runs the whole application in this process and steers it through its mediator, as a user would,
 * to time what becomes visible. Everything waits in runUntil(), which turns the event loop until a
 * condition holds. An event filter counts the viewport's paints, so a step can end at the paint
 * that follows it. The server must be connected before a snapshot is taken, and the camera choice
 * opened before it is scrolled.
 */
#include "bench/HostedApp.h"

#include "tessel/widgets/CameraGrid.h"
#include "toolkit/Scroll.h"

#include <QCoreApplication>
#include <QWheelEvent>

#include <algorithm>
#include <stdexcept>

namespace tavio::bench {

HostedApp::HostedApp()
    : _application(_services.platform(), _stage)
{
    _application.start();
    // Installed before the window shows, so that the first paint is counted.
    _stage.viewport()->installEventFilter(this);
    _stage.resize(WINDOW);
    _stage.show();
    runUntilPainted();
    runUntil("the screens that are not shown first", [this] { return !_stage.hasDeferred(); });
}

bool HostedApp::eventFilter(QObject* /*watched*/, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        ++_paintCount;
    // The event goes on to the viewport, which still has to paint.
    return false;
}

void HostedApp::runUntil(const char* awaited, const std::function<bool()>& condition)
{
    repeatUntil(awaited, condition, [] {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Without a running exec(), processEvents() leaves deferred deletions undone, and freed
        // objects would pile up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
}

void HostedApp::runUntilPainted()
{
    // The count is taken before waiting, so an earlier paint does not satisfy it.
    runUntil("a paint", [this, before = _paintCount] { return _paintCount > before; });
}

void HostedApp::run(Milliseconds duration)
{
    // The time is looked at between rounds of events, so the run can last a little longer.
    runUntil("time to pass", [duration, watch = Stopwatch()] { return watch.elapsed() >= duration; });
}

void HostedApp::connectToServer()
{
    _application.mediator.login.onLoadSession.dispatch(_application.manager.servers.infos.at(0));
    runUntil("the first picture", [this] {
        return std::ranges::any_of(_application.mediator.view.grid->get_cells(),
                                   [](const CameraCell* cell) { return cell->get_display().hasPicture(); });
    });
    runUntilPainted();
}

void HostedApp::runUntilRequestsEnd()
{
    runUntil("the requests to end", [this] { return _application.manager.requests.isIdle(); });
}

void HostedApp::openCameraChoice()
{
    _application.mediator.view.onAssignCamera.dispatch();
    _stage.layoutNow();
    runUntilPainted();
}

Milliseconds HostedApp::takeSnapshot()
{
    Mediator& mediator = _application.mediator;
    CameraCell& cell = *mediator.view.grid->get_cells().front();
    // Waited for before the watch starts, so the time holds only the way to the painted dialog.
    runUntil("a picture in the first cell", [&cell] { return cell.get_display().hasPicture(); });

    const Stopwatch watch;
    bool isShown = false;
    // Declared after isShown and so destroyed before it: the listener's owner never outlives the
    // variable that it writes to.
    const Lifetime waiting;
    mediator.onDisplayShareSelect.addOnce(waiting, [&isShown] { isShown = true; });
    mediator.view.onSnapshotRequest.dispatch();
    mediator.view.onCellClick.dispatch(cell, 0);
    runUntil("the share dialog", [&isShown] { return isShown; });
    runUntilPainted();
    const Milliseconds time = watch.elapsed();

    // The dialog is closed after the time is taken, ready for another snapshot.
    mediator.onPopStack.dispatch();
    return time;
}

void HostedApp::scrollCameraChoice(Milliseconds duration)
{
    const Lifetime turning;
    _services.clock.onTick.add(turning, [this] {
        const QPointF middle = _stage.rect().center();
        // One step down for each tick of the clock, sent to the middle of the window.
        QWheelEvent wheel(middle, middle, {}, {0, -QWheelEvent::DefaultDeltasPerStep}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(_stage.viewport(), &wheel);
    });
    run(duration);

    // A list that is missing or stayed at the top would yield figures for a still screen.
    const auto* list = dynamic_cast<Scroll*>(_stage.get_root().findByName("cameraSelect_scroll"));
    if (!list || list->get_position() == 0)
        throw std::runtime_error("the camera choice did not scroll");
}

} // namespace tavio::bench
