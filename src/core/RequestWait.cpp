#include "core/RequestWait.h"

#include "core/Manager.h"
#include "platform/Clock.h"

#include <utility>

namespace tavio {

namespace {

constexpr auto PATIENCE = 500ms;

} // namespace

void RequestWait::start(Manager& manager, std::function<void()> step)
{
    _waiting.renew();
    _step = std::move(step);
    if (manager.requests.isIdle()) {
        finish();
        return;
    }
    manager.requests.onIdle.addOnce(_waiting, [this] { finish(); });
    manager.platform.clock.after(_waiting, PATIENCE, [this] { finish(); });
}

void RequestWait::finish()
{
    _waiting.renew();
    if (const auto step = std::exchange(_step, nullptr))
        step();
}

} // namespace tavio
