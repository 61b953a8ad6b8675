#include "platform/SystemClock.h"

#include "support/Testing.h"

namespace tavio {
namespace {

TEST(SystemClock, TicksAndRunsOnlyTimersWhoseOwnerIsStillThere)
{
    SystemClock clock;
    Lifetime kept;
    Lifetime cancelled;
    bool hasTicked = false;
    bool hasFired = false;
    clock.onTick.add(kept, [&] { hasTicked = true; });
    clock.after(cancelled, 0ms, [] { FAIL(); });
    clock.after(kept, 5ms, [&] { hasFired = true; });
    clock.after(kept, 1h, [] { FAIL(); });
    cancelled.renew();
    EXPECT_TRUE(waitUntil([&] { return hasTicked && hasFired; }));
}

} // namespace
} // namespace tavio
