#include "broadcast/ServerLoader.h"

#include <utility>

namespace tavio {

namespace {

/// Passes the outcome to the first callback while the handle stands, and to the second once it is cancelled.
template <typename Callback>
auto unlessCanceled(std::shared_ptr<const ICancelable> handle, Callback callback, Callback otherwise = {})
{
    return [handle = std::move(handle), callback = std::move(callback),
            otherwise = std::move(otherwise)](const auto& outcome) {
        const Callback& chosen = handle->get_isCanceled() ? otherwise : callback;
        if (chosen)
            chosen(outcome);
    };
}

} // namespace

ServerLoader::ServerLoader(HttpSocket& socket, HttpSocket::DataCallback onSuccess,
                           HttpSocket::ErrorCallback onError, HttpSocket::DataCallback onLateReply)
{
    socket.onData = unlessCanceled(_state, std::move(onSuccess), std::move(onLateReply));
    socket.onError = unlessCanceled(_state, std::move(onError));

    // A firewall's refusal fails a request like any other connection error; unheard, it would never end.
    socket.onSecurityError = socket.onError;
}

} // namespace tavio
