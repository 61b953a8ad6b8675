/*
 * Checks that a throttle starts waiting tasks in order as running ones report their end. The
 * fixture's tasks note their number on starting and park their Done callback in a map, from which
 * end calls it later. A test can thus hold tasks open and choose the order in which they finish.
 */
#include "base/Throttle.h"

#include "support/Testing.h"

#include <map>

namespace tavio {
namespace {

using testing::ElementsAre;

struct ThrottleTest : testing::Test {
    /// A task that waits to be ended by `end`.
    Throttle::Task task(int number)
    {
        return [this, number](Throttle::Done done) {
            started.push_back(number);
            running.emplace(number, std::move(done));
        };
    }

    void end(int number)
    {
        const Throttle::Done done = running.at(number);
        // Erased before the call, because done may start a waiting task, which writes to this map.
        running.erase(number);
        done();
    }

    std::unique_ptr<Throttle> throttle = std::make_unique<Throttle>(2);
    std::vector<int> started;
    std::map<int, Throttle::Done> running;
};

TEST_F(ThrottleTest, StartsInOrderNoMoreThanItsLimitAtOnce)
{
    for (int number = 1; number <= 5; ++number)
        throttle->add(task(number));
    EXPECT_THAT(started, ElementsAre(1, 2));
    EXPECT_EQ(throttle->waitingCount(), 3U);

    end(2);
    EXPECT_THAT(started, ElementsAre(1, 2, 3));
    const Throttle::Done first = running.at(1);
    first();
    first(); // Only the first call counts.
    EXPECT_THAT(started, ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(throttle->runningCount(), 2U);
}

TEST_F(ThrottleTest, TasksThatEndAtOnceDoNotGrowTheStack)
{
    int count = 0;
    for (int index = 0; index < 200'000; ++index)
        throttle->add([&](const Throttle::Done& done) {
            ++count;
            done();
        });
    EXPECT_EQ(count, 200'000);
    EXPECT_EQ(throttle->runningCount(), 0U);
}

TEST_F(ThrottleTest, ATaskMayDestroyItsThrottleAndWhatWaitsIsDropped)
{
    throttle->add(task(1));
    throttle->add(task(2));
    throttle->add([this](const Throttle::Done& done) {
        throttle.reset();
        done();
    });
    throttle->add(task(4));
    // Ending 1 starts the third task, which destroys the throttle from within its own call; task 4
    // then never starts.
    end(1);
    EXPECT_EQ(throttle, nullptr);
    // A Done that outlives its throttle can still be called.
    end(2);
    EXPECT_THAT(started, ElementsAre(1, 2));
}

} // namespace
} // namespace tavio
