#include "demo_server/DemoServer.h"
#include "demo_server/DropboxStandIn.h"
#include "demo_server/Pictures.h"
#include "demo_server/Profile.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>

using namespace std::chrono_literals;
using namespace tavio;

namespace {

constexpr int SERVER_COUNT = 5;
constexpr int MAX_PORT = 65535;
constexpr int MAX_CAMERAS = 100'000;

struct Arguments {
    int port;
    QString password;
    int cameras;
    bool servesReadyMade;
    QString picture;
    QString profile;

    /// The requests whose target holds it are spoiled by the fault, or else held back.
    QString faultTarget;
    std::optional<demo::Fault> fault;
};

/// "kind:text", where the kind is a fault, or "hold" for none: the request then waits for the exit.
bool parseFault(const QString& option, Arguments& arguments)
{
    const std::map<QString, std::optional<demo::Fault>> kinds{
        {"error", demo::Fault::SERVER_ERROR},
        {"garbage", demo::Fault::GARBAGE},
        {"stall", demo::Fault::STALL},
        {"nest", demo::Fault::NEST},
        {"hold", std::nullopt},
    };
    const QString kind = option.section(u':', 0, 0);
    arguments.faultTarget = option.section(u':', 1);
    const auto found = kinds.find(kind);
    if (found == kinds.end() || arguments.faultTarget.isEmpty())
        return false;
    arguments.fault = found->second;
    return true;
}

int fail(const QString& message)
{
    std::cerr << "tavio-demo-server: " << message.toStdString() << '\n';
    return EXIT_FAILURE;
}

std::optional<Arguments> parseArguments()
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Runs a video server, a central server with its two broadcast servers, and a stand-in for Dropbox,\n"
        "all on the loopback address. The user name is \"admin\". The archive has a gap from 20 to 10 "
        "minutes\n"
        "before the start.");
    parser.addHelpOption();
    parser.addOptions({
        {"port", "The video server's port; the other four follow it. 0 takes free ones. Default: 8080.", "N",
         "8080"},
        {"password", "The password of every server. Default: demo.", "P", "demo"},
        {"cameras", "The number of the video server's cameras. Default: 8.", "N", "8"},
        {"ready-made", "Serves prepared 1920x1080 pictures, whatever size is asked for."},
        {"picture", "Serves this JPEG file as every picture, whatever size is asked for.", "FILE"},
        {"write-profile", "Writes a store for the app that lists the video and the central server.", "FILE"},
        {"fault",
         "Spoils every request whose target holds TEXT, on every server. KIND is error (status 500),\n"
         "garbage (bytes that are not HTTP), stall (two seconds late), nest (JSON nested 100,000 deep)\n"
         "or hold (no answer until the end).",
         "KIND:TEXT"},
    });
    parser.process(*QCoreApplication::instance());

    const auto number = [&](const QString& option, int max) -> std::optional<int> {
        bool isNumber = false;
        if (const int value = parser.value(option).toInt(&isNumber); isNumber && value >= 0 && value <= max)
            return value;
        fail(QString("--%1 takes a number from 0 to %2").arg(option).arg(max));
        return std::nullopt;
    };
    const auto port = number("port", MAX_PORT + 1 - SERVER_COUNT);
    const auto cameras = number("cameras", MAX_CAMERAS);
    if (!port || !cameras)
        return std::nullopt;
    Arguments arguments{*port,
                        parser.value("password"),
                        *cameras,
                        parser.isSet("ready-made"),
                        parser.value("picture"),
                        parser.value("write-profile")};
    if (parser.isSet("fault") && !parseFault(parser.value("fault"), arguments)) {
        fail("--fault takes error, garbage, stall, nest or hold, a colon and a text");
        return std::nullopt;
    }
    return arguments;
}

/// Threads inherit the mask, so this comes before the first of them.
sigset_t blockExitSignals()
{
    sigset_t exitSignals;
    sigemptyset(&exitSignals);
    sigaddset(&exitSignals, SIGINT);
    sigaddset(&exitSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &exitSignals, nullptr);
    return exitSignals;
}

int serve(const Arguments& arguments, const sigset_t& exitSignals)
{
    DemoServerOptions common{.password = arguments.password, .recordsRequests = false};
    common.archiveGap = {common.now() - 20min, common.now() - 10min};
    if (arguments.servesReadyMade)
        common.readyMadePictures = demo::readyMadePictures();
    if (!arguments.picture.isEmpty()) {
        QFile picture(arguments.picture);
        if (!picture.open(QFile::ReadOnly))
            return fail("cannot read " + arguments.picture);
        common.readyMadePictures = {picture.readAll()};
    }

    const auto portAt = [&](int place) { return arguments.port == 0 ? 0 : arguments.port + place; };
    const auto options = [&](int place, const QString& title, std::vector<DemoCamera> cameras,
                             std::optional<QStringList> broadcastServers = {}) {
        DemoServerOptions own = common;
        own.port = portAt(place);
        own.title = title;
        own.cameras = std::move(cameras);
        own.broadcastServers = std::move(broadcastServers);
        return own;
    };
    DemoServer video(options(0, "Head Office", demoCameras(arguments.cameras)));
    DemoServer north(options(2, "North Site", demoCameras(4, 8)));
    DemoServer east(options(3, "East Site", demoCameras(4, 12)));
    DemoServer central(options(1, "All Sites", {}, QStringList{north.address(), east.address()}));
    DropboxStandIn dropbox(portAt(4), false, &std::cout);

    for (auto* server : std::initializer_list<demo::HttpServer*>{&video, &central, &north, &east, &dropbox}) {
        if (!server->isListening())
            return fail("cannot listen on " + server->address());
        if (arguments.fault)
            server->misbehave(demo::faultOn(arguments.faultTarget, *arguments.fault));
        else if (!arguments.faultTarget.isEmpty())
            server->holdBack(arguments.faultTarget);
    }
    if (!arguments.profile.isEmpty()
        && !demo::writeProfile(arguments.profile, demo::recordsListing({&video, &central})))
        return fail("cannot write " + arguments.profile);

    std::cout << "Video server:      " << video.address().toStdString() << '\n'
              << "Central server:    " << central.address().toStdString() << '\n'
              << "Broadcast servers: " << (north.address() + ' ' + east.address()).toStdString() << '\n'
              << "For the Dropbox stand-in, start the app with:\n"
              << "TAVIO_DROPBOX_APP_KEY=" << DropboxStandIn::APP_KEY << '\n'
              << "TAVIO_DROPBOX_APP_SECRET=" << DropboxStandIn::APP_SECRET << '\n'
              << "TAVIO_DROPBOX_URL=" << dropbox.url().toStdString() << '\n'
              << std::flush;

    int received = 0;
    sigwait(&exitSignals, &received);
    std::cout << "Sessions left open: " << video.openSessions() + north.openSessions() + east.openSessions()
              << '\n';
    return EXIT_SUCCESS;
}

/// Only the captions' font needs it. Qt looks for a display's socket in the user's runtime folder even when
/// offscreen, and warns where the session names none, so a private folder stands in while it looks.
std::unique_ptr<QGuiApplication> makeApplication(int& argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication::setDesktopSettingsAware(false);
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return std::make_unique<QGuiApplication>(argc, argv);

    const QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    qunsetenv("XDG_RUNTIME_DIR");
    return application;
}

} // namespace

int main(int argc, char** argv)
{
    const sigset_t exitSignals = blockExitSignals();
    const auto application = makeApplication(argc, argv);

    const std::optional<Arguments> arguments = parseArguments();
    return arguments ? serve(*arguments, exitSignals) : EXIT_FAILURE;
}
