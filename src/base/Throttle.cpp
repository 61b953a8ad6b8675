#include "base/Throttle.h"

#include <utility>

namespace tavio {

Throttle::Throttle(std::size_t limit)
    : _state(std::make_shared<State>(State{.limit = limit}))
{
}

Throttle::~Throttle()
{
    _state->waiting.clear();
}

void Throttle::add(Task task)
{
    _state->waiting.push_back(std::move(task));
    startWhatFits(_state);
}

void Throttle::setLimit(std::size_t limit)
{
    _state->limit = limit;
    startWhatFits(_state);
}

/// A task that ends at once does so from within this loop, which then goes on by itself: however many of
/// them there are, the stack does not grow.
void Throttle::startWhatFits(const std::shared_ptr<State>& state)
{
    if (std::exchange(state->isStarting, true))
        return;
    while (state->running < state->limit && !state->waiting.empty()) {
        Task task = std::move(state->waiting.front());
        state->waiting.pop_front();
        ++state->running;
        task([state, hasEnded = std::make_shared<bool>(false)] {
            if (std::exchange(*hasEnded, true))
                return;
            --state->running;
            startWhatFits(state);
        });
    }
    state->isStarting = false;
}

} // namespace tavio
