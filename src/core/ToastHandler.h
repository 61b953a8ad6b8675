#pragma once

#include "base/Signal.h"

#include <utility>

namespace tavio {

/// Lets the sender of a message decide when it closes.
class ToastHandler {
public:
    bool get_isClosed() const { return _isClosed; }

    void close()
    {
        _isClosed = true;
        _closeSignal.dispatch();
    }

    /// The listener, a lambda or a member function of the owner, runs at the next `close`.
    template <typename Object, typename Listener>
    ListenerId addOnce(const Object& owner, Listener listener)
    {
        return _closeSignal.addOnce(owner, std::move(listener));
    }

    /// Takes a handle, or `{owner, method}`. Tells whether the listener was registered.
    bool remove(const ListenerId& listener) { return _closeSignal.remove(listener); }

private:
    Signal<> _closeSignal;
    bool _isClosed = false;
};

} // namespace tavio
