#pragma once

#include <memory>
#include <vector>

namespace tavio {

/// What an asynchronous operation returns. Cancelling suppresses every result that is not delivered yet, and
/// ends the exchanges that nobody needs any more where the server has done nothing yet. Dropping the handle
/// cancels nothing.
class ICancelable {
public:
    virtual ~ICancelable() = default;

    virtual bool get_isCanceled() const = 0;
    virtual void cancel() = 0;
};

class CancelHandler : public ICancelable {
public:
    bool get_isCanceled() const override { return _isCanceled; }
    void cancel() override { _isCanceled = true; }

private:
    bool _isCanceled = false;
};

/// The handle of a session's operation, which cancels the server requests that it started along with itself.
class SessionRequest final : public CancelHandler {
public:
    explicit SessionRequest(std::vector<std::shared_ptr<ICancelable>> children = {});

    /// A request that gave no handle adds nothing. One added after the cancel is cancelled at once.
    void add(std::shared_ptr<ICancelable> child);

    void cancel() override;

    std::vector<std::shared_ptr<ICancelable>> handlers;
};

} // namespace tavio
