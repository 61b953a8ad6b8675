/*
 * Runs a held-back step when a request pool reports that it is done or when the patience runs out,
 * whichever comes first. `start` and `settle` choose the condition, and both ways end in `finish`.
 */
#include "core/RequestWait.h"

#include "net/RequestPool.h"

#include <utility>

namespace tavio {

void RequestWait::start(RequestPool& requests, std::function<void()> step)
{
    wait(requests, requests.isIdle(), requests.onIdle, PATIENCE, std::move(step));
}

void RequestWait::settle(RequestPool& requests, std::chrono::milliseconds patience,
                         std::function<void()> step)
{
    wait(requests, requests.isSettled(), requests.onSettled, patience, std::move(step));
}

void RequestWait::wait(RequestPool& requests, bool isDone, Signal<>& onDone,
                       std::chrono::milliseconds patience, std::function<void()> step)
{
    // Ends the listener and the timer of an earlier wait, which would otherwise finish the new
    // step too early.
    _waiting.renew();
    _step = std::move(step);
    if (isDone) {
        finish();
        return;
    }
    onDone.addOnce(_waiting, [this] { finish(); });
    requests.get_transport().clock.after(_waiting, patience, [this] { finish(); });
}

void RequestWait::finish()
{
    _waiting.renew();
    // The step is taken out before it runs, so it may start another wait, and a second `finish`
    // does nothing.
    if (const auto step = std::exchange(_step, nullptr))
        step();
}

} // namespace tavio
