#pragma once

#include "base/Lifetime.h"

#include <functional>

namespace tavio {

class RequestPool;

/// Holds a step back until the requests under way have been answered, but not for long. Each has a connection
/// of its own, so the step's requests could otherwise overtake them.
class RequestWait {
public:
    /// Takes the step at once when no request of the pool is under way. It replaces a step that still waits.
    void start(RequestPool& requests, std::function<void()> step);

    /// Takes the step now, if one waits.
    void finish();

private:
    std::function<void()> _step;
    Lifetime _waiting;
};

} // namespace tavio
