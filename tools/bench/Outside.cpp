#include "bench/Outside.h"

#include "bench/BareDecoder.h"
#include "bench/Report.h"
#include "bench/Site.h"
#include "demo_server/DemoServer.h"
#include "demo_server/Profile.h"
#include "platform/FileStore.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <thread>

namespace tavio::bench {

using namespace std::chrono_literals;
using std::this_thread::sleep_for;

namespace {

constexpr auto EMPTY_WINDOW = "tavio-empty-window";
const QStringList APP_ARGUMENTS{"--size", QString("%1x%2").arg(WINDOW.width()).arg(WINDOW.height())};

/// Long enough for slides, fades and toasts to end.
constexpr auto SETTLING_TIME = 1500ms;

QImage grab(const QRect& area)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage();
}

/// Until the title bar's part of the screen is other than it is now.
Milliseconds timeToFirstPaint(const QString& program, const QStringList& arguments)
{
    const QRect corner(0, 16, 200, 1);
    const QImage bare = grab(corner);
    const auto isBare = [&] { return grab(corner) == bare; };
    const auto pause = [] { sleep_for(500us); };

    const Stopwatch watch;
    std::optional<Process> process(std::in_place, program, arguments);
    repeatUntil("a window to show", std::not_fn(isBare), pause);
    const Milliseconds time = watch.elapsed();

    process.reset();
    repeatUntil("a window to go", isBare, pause);
    return time;
}

/// A short row of pixels in the middle of each cell. Their noise tells one picture from the next.
std::vector<QRect> probesFor(int columns, int rows)
{
    std::vector<QRect> probes;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            probes.emplace_back(WINDOW.width() * (2 * column + 1) / (2 * columns) - 64,
                                WINDOW.height() * (2 * row + 1) / (2 * rows), 128, 1);
        }
    }
    return probes;
}

/// How often the screen changes at each probe.
std::vector<int> countPictures(const std::vector<QRect>& probes, Milliseconds duration)
{
    std::vector<QImage> shown;
    std::ranges::transform(probes, std::back_inserter(shown), grab);
    std::vector<int> counts(probes.size());
    for (const Stopwatch watch; watch.elapsed() < duration; sleep_for(3ms)) {
        for (std::size_t cell = 0; cell < probes.size(); ++cell) {
            const QImage pixels = grab(probes[cell]);
            counts[cell] += std::exchange(shown[cell], pixels) != pixels ? 1 : 0;
        }
    }
    return counts;
}

struct Streaming {
    double slowestRate;
    Milliseconds cpuPerPicture;
    Milliseconds eventThreadPerPicture;
    Milliseconds bareDecode;
    double peakMegabytes;
};

Streaming watchStreaming(const Process& app, const std::vector<QRect>& probes, const BareDecoder& decoder)
{
    constexpr auto DURATION = 8s;
    const auto isMoving = [&] { return std::ranges::min(countPictures(probes, 500ms)) > 3; };
    repeatUntil("pictures in every cell", isMoving, [] {});
    sleep_for(SETTLING_TIME);

    const Milliseconds bareBefore = decoder.cpuPerPicture();
    const Milliseconds cpuBefore = app.cpuTime();
    const Milliseconds eventThreadBefore = app.mainThreadCpuTime();
    const std::vector<int> counts = countPictures(probes, DURATION);
    const Milliseconds cpu = app.cpuTime() - cpuBefore;
    const Milliseconds eventThread = app.mainThreadCpuTime() - eventThreadBefore;
    const int pictures = std::reduce(counts.begin(), counts.end());
    return {static_cast<double>(std::ranges::min(counts)) / DURATION.count(), cpu / pictures,
            eventThread / pictures, (bareBefore + decoder.cpuPerPicture()) / 2, app.peakResidentMegabytes()};
}

/// What showing pictures in one view must reach.
struct Goals {
    std::optional<Target> rate;
    Target cpu;
    std::optional<Target> eventThread;

    /// The most that the app may hold beyond an empty Qt window of the same run, whose libraries and display
    /// buffer it shares, so that the page cache and Qt's own share move both alike.
    double ownMegabytes;
};

/// What Qt takes by itself.
double peakOfEmptyWindow()
{
    const Process window(EMPTY_WINDOW, {});
    sleep_for(SETTLING_TIME);
    return window.peakResidentMegabytes();
}

void printStreaming(const QString& view, const Streaming& measured, const BareDecoder& decoder,
                    const Goals& goals)
{
    const QString bare = "a bare full-size decode " + format(measured.bareDecode);
    print({view + ": pictures in the slowest cell", measured.slowestRate, "/s", goals.rate,
           QString("1920x1080 JPEGs of %1 kB, limit %2")
               .arg(format(decoder.kilobytesPerPicture()))
               .arg(Site::FPS_LIMIT)});
    print({view + ": CPU for a picture", measured.cpuPerPicture / measured.bareDecode, "x", goals.cpu,
           format(measured.cpuPerPicture) + "; " + bare});
    print({view + ": event thread for a picture", measured.eventThreadPerPicture.count(), "ms",
           goals.eventThread, bare});
    const double empty = peakOfEmptyWindow();
    print({view + ": peak resident memory", measured.peakMegabytes, "MB",
           Target::atMost(empty + goals.ownMegabytes),
           QString("an empty Qt window %1 MB, the app's own %2 MB")
               .arg(format(empty), format(measured.peakMegabytes - empty))});
}

void click(QPoint position)
{
    const QStringList arguments{"mousemove", QString::number(position.x()), QString::number(position.y()),
                                "click", "1"};
    if (QProcess::execute("xdotool", arguments) != 0)
        throw std::runtime_error("xdotool failed");
}

} // namespace

void measureStart(const Site& site)
{
    constexpr int ROUNDS = 11;
    site.writeProfile(Site::Start::AT_SERVER_LIST);
    std::vector<Milliseconds> app;
    std::vector<Milliseconds> empty;
    for (int round = 0; round < ROUNDS; ++round) {
        app.push_back(timeToFirstPaint("tavio", APP_ARGUMENTS));
        empty.push_back(timeToFirstPaint(EMPTY_WINDOW, {}));
    }
    print({"start to first painted screen", median(app) / median(empty), "x", Target::atMost(1.5),
           format(median(app)) + "; an empty Qt window " + format(median(empty))});
}

void measureRest(const Site& site)
{
    constexpr auto DURATION = 5s;
    site.writeProfile(Site::Start::AT_SERVER_LIST);
    const Process ticker(EMPTY_WINDOW, {"tick"});
    const Process app("tavio", APP_ARGUMENTS);
    sleep_for(SETTLING_TIME);

    const Milliseconds appBefore = app.cpuTime();
    const Milliseconds tickerBefore = ticker.cpuTime();
    sleep_for(DURATION);
    print({"server list at rest: share of a core", 100 * (app.cpuTime() - appBefore) / DURATION, "%",
           Target::atMost(1),
           "a bare 60 Hz tick " + format(100 * (ticker.cpuTime() - tickerBefore) / DURATION) + " %"});
}

void measureStreaming(const Site& site)
{
    site.writeProfile(Site::Start::CONNECTED);
    const Process app("tavio", APP_ARGUMENTS);
    const BareDecoder decoder;

    const std::vector<QRect> cells = probesFor(3, 2);
    const Streaming grid = watchStreaming(app, cells, decoder);
    click(cells.front().center());
    const Streaming fullScreen = watchStreaming(app, probesFor(1, 1), decoder);
    // The grid's own 29.6 to 30.5 MB, in runs of two days and of code a week apart: 11 MB of libraries that
    // an empty window does not load (3.5 MB of them OpenSSL's, once its random generator has sealed a
    // password), 5.4 MB of decoded pictures (two and more for each of the six cells), 2.2 MB of replies, and
    // Qt's widgets, fonts and glyphs. A picture more for each cell would pass the target.
    printStreaming("3x2 grid", grid, decoder,
                   {.rate = Target::atLeast(29), .cpu = Target::atMost(0.85), .ownMegabytes = 31.5});
    printStreaming("full screen", fullScreen, decoder,
                   {.cpu = Target::atMost(1.7), .eventThread = Target::atMost(1), .ownMegabytes = 39.5});
}

/// Each listed server is a video server of this process, so that the app's own count is its connections and
/// files alone.
void measureAnsweringServerList()
{
    constexpr int LISTED = 100;
    constexpr int CAMERAS = 2;
    constexpr auto DURATION = 8s;
    std::vector<std::unique_ptr<DemoServer>> servers;
    QStringList addresses;
    for (int place = 0; place < LISTED; ++place) {
        servers.push_back(std::make_unique<DemoServer>(DemoServerOptions{
            .title = QString("Site %1").arg(place + 1),
            .cameras = demoCameras(CAMERAS, CAMERAS * place),
            .recordsRequests = false,
        }));
        addresses.append(servers.back()->address());
    }
    const DemoServer central({.title = "Central", .broadcastServers = addresses, .recordsRequests = false});
    QCborValue records = demo::recordsListing({&central});
    records["servers"]["infos"][0]["isStartup"] = true;
    if (!demo::writeProfile(FileStore::defaultPath(), records.toMap()))
        throw std::runtime_error("cannot write the profile");

    const Process app("tavio", APP_ARGUMENTS);
    sleep_for(SETTLING_TIME);
    const int atTheList = app.descriptorCount();
    int peak = atTheList;
    for (const auto end = std::chrono::steady_clock::now() + DURATION; std::chrono::steady_clock::now() < end;
         sleep_for(2ms))
        peak = std::max(peak, app.descriptorCount());
    const int loggedIn = app.descriptorCount();
    print({"100 listed servers, all answering: open descriptors at the most",
           static_cast<double>(peak),
           "",
           {},
           QString("%1 once all are logged in, six cameras on screen; %2 at the server list")
               .arg(loggedIn)
               .arg(atTheList)});
}

} // namespace tavio::bench
