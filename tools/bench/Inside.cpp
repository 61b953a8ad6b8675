/*
 * Runs the app inside this process and prints how long its event thread is held up, how often it
 * repaints at rest and how its times grow with the cameras. A measurement writes the profile first
 * and only then constructs a HostedApp, which so starts from that store. A DelayProbe is
 * constructed just before the work of interest, and its delays are held against the length of one
 * display frame.
 */
#include "bench/Inside.h"

#include "bench/DelayProbe.h"
#include "bench/DescriptorPeak.h"
#include "bench/HostedApp.h"
#include "bench/Report.h"
#include "bench/Site.h"
#include "demo_server/Profile.h"
#include "platform/FileStore.h"

#include <algorithm>
#include <stdexcept>

namespace tavio::bench {

namespace {

constexpr Milliseconds FRAME(1000.0 / 60);

// With more than 100 samples, a single stall shows only as the worst delay in the detail and does
// not miss the target by itself.
void printDelay(const QString& work, const DelayProbe& probe, const QString& more = {})
{
    print({work + ": event delay, 99 %", percentile(probe.delays(), 0.99).count(), "ms",
           Target::atMost(FRAME.count()),
           "median " + format(median(probe.delays())) + ", worst " + format(std::ranges::max(probe.delays()))
               + more});
}

/// One after another, each from the request until its share dialog has been painted.
void measureSnapshots(HostedApp& app, Milliseconds gridAlone)
{
    constexpr int SNAPSHOTS = 8;
    std::vector<Milliseconds> times;
    const DelayProbe probe;
    for (int round = 0; round < SNAPSHOTS; ++round)
        times.push_back(app.takeSnapshot());
    printDelay("1080p snapshot", probe,
               "; the grid alone " + format(gridAlone) + "; dialog after " + format(median(times)));
}

Milliseconds timeOf(HostedApp& app, void (HostedApp::*action)())
{
    const Stopwatch watch;
    (app.*action)();
    return watch.elapsed();
}

struct TreeTimes {
    /// Starts the app afresh, and takes one sample of each.
    void sample(const Site& site)
    {
        // All sites write to the one default path, so the profile is written anew for each sample.
        // The app is gone again when this returns, before the next one starts on that path.
        site.writeProfile(Site::Start::AT_SERVER_LIST);
        HostedApp app;
        toPicture.push_back(timeOf(app, &HostedApp::connectToServer));
        app.run(500ms);
        toChoice.push_back(timeOf(app, &HostedApp::openCameraChoice));
    }

    std::vector<Milliseconds> toPicture;
    std::vector<Milliseconds> toChoice;
};

void printGrowth(const QString& goal, Milliseconds large, Milliseconds small)
{
    // The cameras grow tenfold, so 12 leaves a fifth of slack: 40 ms for 200 cameras and 440 ms
    // for 2,000 give 11 and pass.
    print({"2,000 cameras: to " + goal, large / small, "x", Target::atMost(12),
           format(large) + "; 200 cameras " + format(small)});
}

} // namespace

void measureEventThread(const Site& site)
{
    site.writeProfile(Site::Start::AT_SERVER_LIST);
    HostedApp app;
    app.run(500ms);
    const int paintsBefore = app.paintCount();
    app.run(3s);
    print({"server list at rest: repaints", static_cast<double>(app.paintCount() - paintsBefore), "",
           Target::atMost(0), "in 3 s"});

    app.connectToServer();
    app.run(1s);
    const DelayProbe probe;
    app.run(5s);
    printDelay("3x2 grid", probe);
    // The percentile is taken before the first snapshot, so it is the delay of the grid by itself.
    measureSnapshots(app, percentile(probe.delays(), 0.99));
}

void measureLargeTree()
{
    constexpr int ROUNDS = 5;
    const Site smallSite(200);
    const Site largeSite(2000);
    TreeTimes small;
    TreeTimes large;
    // Taking turns spreads a drift in the machine's load over both sizes, instead of letting it
    // skew their ratio.
    for (int round = 0; round < ROUNDS; ++round) {
        small.sample(smallSite);
        large.sample(largeSite);
    }
    printGrowth("the first picture", median(large.toPicture), median(small.toPicture));
    printGrowth("the camera choice", median(large.toChoice), median(small.toChoice));

    largeSite.writeProfile(Site::Start::AT_SERVER_LIST);
    HostedApp app;
    app.connectToServer();
    app.run(1s);
    app.openCameraChoice();
    const DelayProbe probe;
    app.scrollCameraChoice(4s);
    printDelay("scrolling them", probe);
}

void measureLongServerList(const Site& site)
{
    constexpr int LISTED = 5000;
    // Place 1 ends in 0.3 and place 4,999 in 19.251: the last number stays between 2 and 251, so
    // none comes twice.
    QStringList listed{site.address()};
    // Loopback addresses of their own, which refuse at once: a server listed twice is logged in to once.
    for (int place = 1; place < LISTED; ++place)
        listed.append(QString("127.0.%1.%2:1").arg(place / 250).arg(place % 250 + 2));
    const DemoServer central({.title = "Central", .broadcastServers = listed, .recordsRequests = false});
    if (!demo::writeProfile(FileStore::defaultPath(), demo::recordsListing({&central})))
        throw std::runtime_error("cannot write the profile");

    HostedApp app;
    // The watch, the probe and the descriptor peak start before the login, so they cover the
    // dialling of the whole list.
    const Stopwatch watch;
    const DelayProbe probe;
    const DescriptorPeak descriptors;
    app.connectToServer();
    // Read before the wait for the remaining answers, as the same watch goes on to time the last
    // one.
    const Milliseconds toPicture = watch.elapsed();
    app.runUntilRequestsEnd();
    print({"5,000 listed servers, 4,999 refusing: event delay, 99 %",
           percentile(probe.delays(), 0.99).count(), "ms", Target::atMost(FRAME.count()),
           "one frame 16.7; the first picture after " + format(toPicture) + ", the last answer after "
               + format(watch.elapsed())});
    print({"5,000 listed servers: open descriptors at the most", static_cast<double>(descriptors.peak()), "",
           Target::atMost(static_cast<double>(app.descriptorBudget())),
           "the app's whole process, the sampler's own listing aside; at most the open-file limit less the "
           "reserve"});
}

} // namespace tavio::bench
