#pragma once

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "platform/Clock.h"

#include <functional>

namespace tavio {

class RequestPool;

/// Holds a step back until the requests under way have been answered, but not for long. Each has a connection
/// of its own, so the step's requests could otherwise overtake them.
class RequestWait {
public:
    /// How long a step waits for the requests to be answered.
    static constexpr std::chrono::milliseconds PATIENCE = 500ms;

    /// Takes the step at once when no request of the pool is under way. It replaces a step that still waits.
    void start(RequestPool& requests, std::function<void()> step);

    /// The same, until every request has gone out and needs no answer (`RequestPool::isSettled`), but for
    /// `patience` at the most.
    void settle(RequestPool& requests, std::chrono::milliseconds patience, std::function<void()> step);

    /// Takes the step now, if one waits.
    void finish();

private:
    void wait(RequestPool& requests, bool isDone, Signal<>& onDone, std::chrono::milliseconds patience,
              std::function<void()> step);

    std::function<void()> _step;
    Lifetime _waiting;
};

} // namespace tavio
