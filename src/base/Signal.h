#pragma once

#include "base/Lifetime.h"
#include "base/ListenerList.h"

#include <concepts>
#include <functional>
#include <memory>
#include <utility>

namespace tavio {

/// A typed observer list.
///
/// - The newest listener runs first.
/// - A dispatch goes over the listeners that were registered when it began: one added meanwhile waits for the
///   next, one removed meanwhile still runs. Only a listener whose owner is gone never runs.
/// - A member function or a forward that is added twice is registered once. Adding it once with `add` and
///   once with `addOnce` throws std::logic_error.
/// - A listener takes all of the arguments or none, and may destroy the signal.
template <typename... Arguments>
class Signal : public Owner {
public:
    /// Adds a lambda. The result is its handle for `remove`.
    template <typename Function>
    ListenerId add(Watch owner, Function function)
    {
        return insert(ListenerId::unique(), std::move(owner), false, std::move(function));
    }

    template <typename Function>
    ListenerId addOnce(Watch owner, Function function)
    {
        return insert(ListenerId::unique(), std::move(owner), true, std::move(function));
    }

    template <std::derived_from<Owner> Object, typename Method, typename Class>
    ListenerId add(Object* owner, Method Class::*method)
    {
        return insert({owner, method}, owner, false, std::bind_front(method, owner));
    }

    template <std::derived_from<Owner> Object, typename Method, typename Class>
    ListenerId addOnce(Object* owner, Method Class::*method)
    {
        return insert({owner, method}, owner, true, std::bind_front(method, owner));
    }

    /// Forwards every dispatch to another signal.
    ListenerId add(Signal& target) { return add(&target, &Signal::dispatch); }
    ListenerId addOnce(Signal& target) { return addOnce(&target, &Signal::dispatch); }

    /// Tells whether the listener was registered.
    bool remove(const ListenerId& id) { return _listeners.remove(id); }
    bool remove(Signal& target) { return remove(&target, &Signal::dispatch); }

    template <typename Method, typename Class>
    bool remove(const Owner* owner, Method Class::*method)
    {
        return remove(ListenerId(owner, method));
    }

    void removeAll() { _listeners.clear(); }

    std::size_t listenerCount() const { return _listeners.size(); }

    /// The arguments are copies, so they outlast whatever a listener does to their source.
    void dispatch(Arguments... arguments) const // NOLINT(performance-unnecessary-value-param)
    {
        const auto entries = _listeners.snapshot();
        if (!entries)
            return;
        for (std::size_t remaining = entries->size(); remaining > 0; --remaining) {
            auto& listener = static_cast<Listener&>(*(*entries)[remaining - 1]);
            if (!listener.isLive())
                continue;
            listener.isSpent = listener.isOneShot;
            if (listener.isSpent)
                std::exchange(listener.call, nullptr)(arguments...);
            else
                listener.call(arguments...);
        }
    }

private:
    struct Listener : ListenerList::Entry {
        std::function<void(const Arguments&...)> call;
    };

    template <typename Function>
    ListenerId insert(const ListenerId& id, Watch owner, bool isOneShot, Function function)
    {
        auto listener = std::make_shared<Listener>(Listener{{id, std::move(owner), isOneShot}, {}});
        if constexpr (std::invocable<Function&, const Arguments&...>)
            listener->call = std::move(function);
        else
            listener->call = [function = std::move(function)](const Arguments&...) mutable { function(); };
        _listeners.add(std::move(listener));
        return id;
    }

    ListenerList _listeners;
};

} // namespace tavio
