/*
 * Runs the real clock in the event loop, which turns while waitUntil waits. Timers belong to a
 * Lifetime, and renewing that drops those set under it before.
 */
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

TEST(SystemClock, RunsTimersInTheOrderOfTheirMomentsAndThoseSetMeanwhileLater)
{
    SystemClock clock;
    const Lifetime owner;
    QStringList order;
    clock.after(owner, 30ms, [&] { order.append("30"); });
    clock.after(owner, 10ms, [&] {
        order.append("10");
        // Although it is due at once, this timer must wait until the others that were already due
        // have run. Where it falls relative to the 30 ms timer is left open, since a slow machine
        // may find that one due as well.
        clock.after(owner, 0ms, [&] { order.append("set meanwhile"); });
    });
    clock.after(owner, 10ms, [&] { order.append("10 again"); });
    EXPECT_TRUE(waitUntil([&] { return order.size() == 4; }));
    EXPECT_EQ(order.mid(0, 2), (QStringList{"10", "10 again"}));
    EXPECT_LT(order.indexOf("10 again"), order.indexOf("set meanwhile"));
    EXPECT_LT(order.indexOf("10 again"), order.indexOf("30"));
}

} // namespace
} // namespace tavio
