/*
 * Checks when a pool of requests counts as idle, when as settled, and what becomes of its requests
 * when it is destroyed. The fixture gives each request a client of its own and hands that over to
 * the pool. Idle means that every exchange has ended, while settled also allows for requests that
 * have gone out and whose answer no longer matters.
 */
#include "net/RequestPool.h"

#include "support/ScriptedNetwork.h"
#include "support/Testing.h"

namespace tavio {
namespace {

class RequestPoolTest : public testing::Test, public Owner {
protected:
    RequestPoolTest()
    {
        pool->onIdle.add(this, [this] { ++idleCount; });
    }

    void send(const QString& path, HttpSocket::DataCallback onData = {}, bool needsAnswer = true)
    {
        auto client = std::make_unique<HttpSocket>(network.transport(), "cam.local");
        client->onData = std::move(onData);
        client->needsAnswer = needsAnswer;
        pool->send(std::move(client), path);
    }

    ManualClock clock;
    ScriptedNetwork network{clock};
    // Held by pointer so that a callback can destroy the pool while a reply is being delivered.
    std::unique_ptr<RequestPool> pool = std::make_unique<RequestPool>(network.transport());
    int idleCount = 0;
};

TEST_F(RequestPoolTest, IsIdleOnceEveryExchangeHasEndedInWhateverWay)
{
    send("/failing");
    send("/forbidden");
    // The new request is sent before the old one is done with, so the pool must not report itself
    // idle in between.
    send("/chained", [this](const HttpSocketRequest&) { send("/last"); });

    network.connections()[0].fail();
    network.connections()[1].forbid();
    network.answer("/chained", httpReply(200));
    EXPECT_EQ(network.openConnectionCount(), 1);
    EXPECT_FALSE(pool->isIdle());
    EXPECT_EQ(idleCount, 0);

    network.answer("/last", httpReply(200));
    EXPECT_EQ(network.openConnectionCount(), 0);
    EXPECT_TRUE(pool->isIdle());
    EXPECT_EQ(idleCount, 1);

    // The pool reports idle again each time it runs empty, here through a request that timed out.
    send("/unanswered");
    clock.advance(HttpSocket::IDLE_LIMIT);
    EXPECT_EQ(network.openConnectionCount(), 0);
    EXPECT_EQ(idleCount, 2);
}

TEST_F(RequestPoolTest, IsSettledOnceAllThatIsLeftHasGoneOutAndNeedsNoAnswer)
{
    int settledCount = 0;
    pool->onSettled.add(this, [&settledCount] { ++settledCount; });
    // Keeps requests from going out until flush(), which separates "not yet sent" from "sent but
    // unanswered".
    network.hold("/");
    send("/logout", {}, false);
    send("/login");
    EXPECT_FALSE(pool->isSettled()) << "Neither has gone out";
    network.flush();
    EXPECT_FALSE(pool->isSettled());
    EXPECT_EQ(settledCount, 0);

    network.answer("/login", httpReply(200));
    // No time passes, but work that is due at once gets its turn.
    clock.advance(0ms);
    EXPECT_TRUE(pool->isSettled());
    // /logout is still unanswered, which prevents idle but not settled.
    EXPECT_FALSE(pool->isIdle());
    EXPECT_EQ(settledCount, 1);

    // So is one that has been given up on, while it still listens.
    auto late = std::make_unique<HttpSocket>(network.transport(), "cam.local");
    late->lateListening = 1min;
    pool->send(std::move(late), "/late");
    network.flush();
    EXPECT_FALSE(pool->isSettled());
    clock.advance(HttpSocket::IDLE_LIMIT);
    EXPECT_TRUE(pool->isSettled());
    EXPECT_EQ(settledCount, 2);
}

TEST_F(RequestPoolTest, DropsItsRequestsWhenItGoesEvenFromACallback)
{
    send("/waiting", [](const HttpSocketRequest&) { ADD_FAILURE(); });
    // This destroys the client whose reply is being delivered along with the one still waiting.
    // Neither the dropped request nor the end of the pool may set off a callback.
    send("/quit", [this](const HttpSocketRequest&) { pool.reset(); });
    network.answer("/quit", httpReply(200));
    EXPECT_EQ(network.openConnectionCount(), 0);
    EXPECT_EQ(idleCount, 0);
}

} // namespace
} // namespace tavio
