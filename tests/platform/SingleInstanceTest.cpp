/*
 * Tests that one process runs for each store and that later launches hand it their arguments. A
 * claim ends in RUNNING, HANDED_OVER or NO_ANSWER. The winner makes the others wait until
 * startAccepting(), which also reports its own arguments as the first launch. Stopping is not
 * enough to let a waiting launch run: the instance has to be destroyed.
 */
#include "platform/SingleInstance.h"

#include "support/Launch.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <filesystem>
#include <latch>
#include <vector>

namespace tavio {
namespace {

using namespace std::chrono_literals;
using enum SingleInstance::Outcome;
using testing::ElementsAre;

class SingleInstanceTest : public testing::Test, public Owner {
protected:
    void run(const QStringList& arguments = {})
    {
        running = std::make_unique<SingleInstance>(store);
        // A failure here leaves run() but not the test that called it.
        ASSERT_EQ(running->claim(arguments), RUNNING);
        running->onLaunch.add(this, [this](const QStringList& launch) { launches.push_back(launch); });
        running->onHandOver.add(this, [this](const QString& token) { tokens.push_back(token); });
    }

    QTemporaryDir home;

    /// Longer than a socket's path can be.
    QString store = home.filePath(QString(120, 'x') + "/tavio/store");

    std::unique_ptr<SingleInstance> running;
    std::vector<QStringList> launches;
    std::vector<QString> tokens;
};

TEST_F(SingleInstanceTest, LaterLaunchesHandOverTheirArgumentsAndActivationTokens)
{
    // Line breaks, an empty argument and 300,000 letters in one: a separator or a single short
    // read would not bring these across whole.
    const QStringList odd{"app://host?a=1&b=\u00e9 \n", "", QString(300'000, 'y')};
    run({"own"});
    running->startAccepting();
    EXPECT_EQ(Launch(store, odd, "token").outcome(), HANDED_OVER);
    EXPECT_EQ(Launch(store, {}).outcome(), HANDED_OVER);
    EXPECT_EQ(Launch(home.filePath("other"), {"other"}).outcome(), RUNNING);
    EXPECT_THAT(launches, ElementsAre(QStringList{"own"}, odd, QStringList()));
    EXPECT_THAT(tokens, ElementsAre("token", ""));

    const auto others = QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    EXPECT_FALSE(QFileInfo(store + ".instance").permissions() & others);
}

TEST_F(SingleInstanceTest, ALaunchDuringTheStartWaitsItsTurn)
{
    run({"own"});
    const Launch launch(store, {"early"});
    EXPECT_TRUE(launch.isWaiting());
    EXPECT_TRUE(launches.empty());
    running->startAccepting();
    EXPECT_EQ(launch.outcome(), HANDED_OVER);
    EXPECT_THAT(launches, ElementsAre(QStringList{"own"}, QStringList{"early"}));
}

TEST_F(SingleInstanceTest, ALaunchDuringTheExitRunsAfterIt)
{
    run();
    const Launch launch(store, {"late"});
    EXPECT_TRUE(launch.isWaiting());
    running->stopAccepting();
    // An instance that no longer accepts still holds its claim, so the launch can neither hand
    // over nor run yet.
    EXPECT_TRUE(launch.isWaiting());
    running.reset();
    EXPECT_EQ(launch.outcome(), RUNNING);
}

TEST_F(SingleInstanceTest, GivesUpOnOneThatHangs)
{
    run();
    EXPECT_EQ(SingleInstance(store).claim({"lost"}, {}, 50ms), NO_ANSWER);
    running->startAccepting();
    // The launch that gave up must not have spoilt the instance for the next one.
    EXPECT_EQ(Launch(store, {}).outcome(), HANDED_OVER);
}

TEST_F(SingleInstanceTest, OneOfSimultaneousLaunchesRuns)
{
    constexpr int COUNT = 8;
    // The first latch lets the claims begin together. The second keeps each instance alive until
    // all have an answer, as a winner that ended early would free the claim and a second thread
    // could count as running.
    std::latch ready(COUNT);
    std::latch done(COUNT);
    std::atomic<int> runningCount = 0;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int index = 0; index < COUNT; ++index) {
        threads.emplace_back(QThread::create([&] {
            ready.arrive_and_wait();
            SingleInstance instance(store);
            // Nobody accepts here, so the losers wait out their 50 ms instead of handing over.
            runningCount += instance.claim({}, {}, 50ms) == RUNNING;
            done.arrive_and_wait();
        }));
        threads.back()->start();
    }
    for (const auto& thread : threads)
        thread->wait();
    EXPECT_EQ(runningCount, 1);
}

TEST_F(SingleInstanceTest, TakesOverAfterACrash)
{
    // A crash frees the lock and leaves a socket that nobody listens on.
    const std::filesystem::path socket = store.toStdString() + ".instance/socket";
    const std::filesystem::path kept = store.toStdString() + ".kept";
    run();
    // The second name keeps the socket file in existence while the instance shuts down and removes
    // the first. Renaming it back then gives the state after a crash: a socket file without a
    // listener.
    create_hard_link(socket, kept);
    running.reset();
    rename(kept, socket);

    run();
    running->startAccepting();
    EXPECT_EQ(Launch(store, {}).outcome(), HANDED_OVER);
}

} // namespace
} // namespace tavio
