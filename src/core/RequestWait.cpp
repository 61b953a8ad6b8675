#include "core/RequestWait.h"

#include "net/RequestPool.h"
#include "platform/Clock.h"

#include <utility>

namespace tavio {

namespace {

constexpr auto PATIENCE = 500ms;

} // namespace

void RequestWait::start(RequestPool& requests, std::function<void()> step)
{
    _waiting.renew();
    _step = std::move(step);
    if (requests.isIdle()) {
        finish();
        return;
    }
    requests.onIdle.addOnce(_waiting, [this] { finish(); });
    requests.get_transport().clock.after(_waiting, PATIENCE, [this] { finish(); });
}

void RequestWait::finish()
{
    _waiting.renew();
    if (const auto step = std::exchange(_step, nullptr))
        step();
}

} // namespace tavio
