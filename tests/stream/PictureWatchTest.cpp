/*
 * Steps a PictureWatch through time with a manual clock and counts how often it calls back.
 */
#include "stream/PictureWatch.h"

#include "support/ManualClock.h"
#include "support/Testing.h"

namespace tavio {
namespace {

TEST(PictureWatchTest, TellsOnceALimitFromTheFirstAskUntilAnAnswerComes)
{
    ManualClock clock;
    int overdue = 0;
    PictureWatch watch(clock, 10s, [&overdue] { ++overdue; });
    watch.arm();
    clock.advance(6s);
    watch.arm();
    // 6 s + 4 s reach the limit of 10 s as counted from the first `arm`. Counted from the second,
    // it would fall at 16 s and the count would still be 0.
    clock.advance(4s);
    EXPECT_EQ(overdue, 1) << "A later ask does not move the limit";
    clock.advance(10s);
    EXPECT_EQ(overdue, 2) << "And so every limit after";

    watch.restart();
    clock.advance(9s);
    EXPECT_EQ(overdue, 2);
    watch.disarm();
    clock.advance(30s);
    EXPECT_EQ(overdue, 2);

    watch.restart();
    clock.advance(30s);
    EXPECT_EQ(overdue, 2) << "Only an ask arms it";
}

/// A timer for each picture would pile up, thousands of them in a grid.
TEST(PictureWatchTest, HoldsOneTimerHoweverManyPicturesCome)
{
    ManualClock clock;
    int overdue = 0;
    PictureWatch watch(clock, 10s, [&overdue] { ++overdue; });
    // The rounds take 1000 × 33 ms = 33 s, over three times the limit, so a watch that ignored
    // `disarm` would have called back by the end.
    for (int picture = 0; picture < 1000; ++picture) {
        watch.arm();
        clock.advance(33ms);
        watch.disarm();
    }
    EXPECT_LE(clock.pendingTimers(), 1U);
    EXPECT_EQ(overdue, 0);
}

} // namespace
} // namespace tavio
