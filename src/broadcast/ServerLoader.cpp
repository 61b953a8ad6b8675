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

ServerLoader::ServerLoader(RequestPool& requests, HttpSocket& socket, Closing closing, Outcome outcome)
    : _requests(requests)
    , _socket(socket)
    , _client(&socket)
    , _closing(closing)
{
    socket.onData = unlessCanceled(_state, std::move(outcome.onSuccess), std::move(outcome.onLateReply));
    socket.onSecurityError = unlessCanceled(
        _state, outcome.onSecurityError ? std::move(outcome.onSecurityError) : outcome.onError);
    socket.onError = unlessCanceled(_state, outcome.onError);
    if (socket.lateListening > 0s) {
        socket.onGivenUp = [state = _state, onError = std::move(outcome.onError)](const QString& text) {
            if (state->get_isCanceled())
                return;
            state->cancel();
            if (onError)
                onError(text);
        };
    }
}

/// The client lives as long as its exchange, and the pool longer than its clients.
void ServerLoader::cancel()
{
    _state->cancel();
    if (!_client.isAlive() || !_socket.get_isLoading())
        return;
    if (_closing == Closing::ALWAYS || (_closing == Closing::UNLESS_SENT && !_socket.get_hasSent()))
        _requests.drop(&_socket);
}

} // namespace tavio
