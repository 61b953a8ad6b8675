/*
 * Cancels a group of requests as one.
 */
#include "broadcast/Cancelable.h"

#include <utility>

namespace tavio {

SessionRequest::SessionRequest(std::vector<std::shared_ptr<ICancelable>> children)
    : handlers(std::move(children))
{
}

void SessionRequest::add(std::shared_ptr<ICancelable> child)
{
    if (!child)
        return;
    // A child that comes too late is cancelled instead of kept.
    if (get_isCanceled())
        child->cancel();
    else
        handlers.push_back(std::move(child));
}

void SessionRequest::cancel()
{
    CancelHandler::cancel();
    // Newest first; each child stays listed until its cancel() returns.
    for (; !handlers.empty(); handlers.pop_back())
        handlers.back()->cancel();
}

} // namespace tavio
