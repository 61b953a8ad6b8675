#include "broadcast/ServerLoader.h"

#include <utility>

namespace tavio {

namespace {

auto unlessCanceled(std::shared_ptr<const ICancelable> handle, auto callback)
{
    return [handle = std::move(handle), callback = std::move(callback)](const auto& outcome) {
        if (callback && !handle->get_isCanceled())
            callback(outcome);
    };
}

} // namespace

ServerLoader::ServerLoader(HttpSocket& socket, HttpSocket::DataCallback onSuccess,
                           HttpSocket::ErrorCallback onError)
{
    socket.onData = unlessCanceled(_state, std::move(onSuccess));
    socket.onError = unlessCanceled(_state, std::move(onError));

    // A firewall's refusal fails a request like any other connection error; unheard, it would never end.
    socket.onSecurityError = socket.onError;
}

} // namespace tavio
