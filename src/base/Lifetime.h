#pragma once

#include <memory>
#include <utility>

namespace tavio {

/// The span of time in which the listeners, timers and completions tied to it may run. It ends when it is
/// destroyed, at the latest.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    /// Silences all that is tied to it, now or later.
    void end();

    /// Silences all that is tied to it so far, and starts afresh.
    void renew();

    bool hasEnded() const { return _hasEnded; }

private:
    friend class Watch;

    struct Token {};

    /// Made for the first watcher: most lifetimes never get one.
    mutable std::shared_ptr<Token> _token;
    bool _hasEnded = false;
};

/// Base of objects that listen, set timers or wait for completions in their own name.
class Owner {
protected:
    Owner() = default;
    ~Owner() = default;

    Lifetime& lifetime() { return _lifetime; }
    const Lifetime& lifetime() const { return _lifetime; }

private:
    friend class Watch;

    Lifetime _lifetime;
};

/// Tells whether an owner is still there. Whatever keeps a callback for later takes one beside it; callers
/// pass `this` or a Lifetime.
class Watch {
public:
    /// Watches an owner that is gone already.
    Watch() = default;
    Watch(const Lifetime& lifetime);
    Watch(const Owner* owner);

    /// A copy may be asked on another thread, as an owner may go while work for it is under way there.
    bool isAlive() const { return !_token.expired(); }

private:
    std::weak_ptr<Lifetime::Token> _token;
};

/// Wraps a completion so that it does nothing once its owner is gone.
template <typename Function>
auto tiedTo(Watch owner, Function function)
{
    return [owner = std::move(owner), function = std::move(function)](auto&&... arguments) mutable {
        if (owner.isAlive())
            function(std::forward<decltype(arguments)>(arguments)...);
    };
}

} // namespace tavio
