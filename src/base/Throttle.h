#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

namespace tavio {

/// Starts tasks in the order that they were added, no more than a limit of them at once. Each task is
/// given the function that tells that it has ended; the next one then starts. A task may end at once, or
/// destroy the throttle, which drops the tasks that still wait.
class Throttle {
public:
    using Done = std::function<void()>;
    using Task = std::function<void(Done done)>;

    explicit Throttle(std::size_t limit);
    ~Throttle();

    Throttle(const Throttle&) = delete;
    Throttle& operator=(const Throttle&) = delete;

    void add(Task task);

    /// A higher limit starts at once the tasks that now fit.
    void setLimit(std::size_t limit);

    std::size_t runningCount() const { return _state->running; }
    std::size_t waitingCount() const { return _state->waiting.size(); }

private:
    struct State {
        std::size_t limit;
        std::size_t running = 0;
        std::deque<Task> waiting;
        bool isStarting = false;
    };

    static void startWhatFits(const std::shared_ptr<State>& state);

    /// Shared with the tasks' `done`, which may outlive the throttle.
    std::shared_ptr<State> _state;
};

} // namespace tavio
