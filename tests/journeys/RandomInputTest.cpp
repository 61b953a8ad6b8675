#include "demo_server/Pictures.h"
#include "support/AppFixture.h"
#include "support/Monkey.h"

#include <QDir>

#include <cxxabi.h>

#include <algorithm>
#include <iostream>
#include <set>

namespace tavio {
namespace {

const std::set<QString> ALL_PLACES{"LoginScreen",   "ServerScreen",     "SettingScreen",    "ViewScreen",
                                   "FullScreen",    "ViewSelect",       "ViewAdd",          "CameraSelect",
                                   "TimeSelect",    "DropdownMenu",     "ShareSelect",      "ConfirmDialog",
                                   "QualityPicker", "TimeFormatPicker", "DateFormatPicker", "FPSLimitPicker",
                                   "LanguageSelect"};

QString classOf(const Widget& widget)
{
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(widget).name(), nullptr, nullptr, nullptr), &std::free);
    return QString(name.get()).section("::", -1);
}

int fromEnvironment(const char* name, int otherwise)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : otherwise;
}

std::vector<QByteArray> somePictures()
{
    std::vector<QByteArray> pictures;
    for (const QSize size : {QSize(640, 360), QSize(176, 144), QSize(90, 160)})
        pictures.push_back(demo::encodeJpeg(demo::drawPicture(demoCameras().front(), size, {}, {})));
    return pictures;
}

/// An address that was typed at random, or garbled on its way, must reach nobody else.
struct FencedNetwork final : Network {
    static constexpr int CLOSED_PORT = 1;

    std::unique_ptr<TcpSocket> connect(const QString& host, int port) override
    {
        const bool isOurs = host == DemoServer::HOST && ports.contains(port);
        return real.connect(DemoServer::HOST, isOurs ? port : CLOSED_PORT);
    }

    QtNetwork real;
    std::set<int> ports;
};

/// A monkey works the app while the servers get a share of their replies wrong. The seed fixes its choices,
/// but not when the replies arrive, so two runs part ways in time.
struct RandomInput : AppFixture {
    static constexpr double FAULT_SHARE = 0.15;

    RandomInput()
    {
        services.network = &fence;
        fence.ports = {office.port(), depot.port(), central.port()};
    }

    ~RandomInput() override { app.reset(); }

    void play(int steps)
    {
        ASSERT_NO_FATAL_FAILURE(startAfresh(LANDSCAPE));
        ASSERT_NO_FATAL_FAILURE(connectTo(office.options().title));
        office.misbehave(demo::randomFaults(seed, FAULT_SHARE));
        depot.misbehave(demo::randomFaults(seed + 1, FAULT_SHARE));
        central.misbehave(demo::randomFaults(seed + 2, FAULT_SHARE));

        for (int step = 0; step < steps; ++step) {
            const QString place = classOf(top());
            ++visits[place];
            monkey.act(top(), place);
            letOthersAct();
            letTimePass();
            if (device.device.hasQuit) {
                ASSERT_NO_FATAL_FAILURE(restart()) << "At step " << step;
            }
        }
        restart();
    }

    /// Dropbox and the browser, which take their time; and the one pop-up that no button opens.
    void letOthersAct()
    {
        if (device.dropbox.waitingCount() > 0 && monkey.oneIn(2))
            device.dropbox.answerNext(!monkey.oneIn(8));
        const auto account = app->manager.shares.dropbox.account;
        if (!device.browser.pages.isEmpty() && account && monkey.oneIn(3)) {
            device.browser.pages.clear();
            device.device.onInvoke.dispatch(
                {Dropbox::RETURN_ADDRESS + ("?uid=1&oauth_token=" + account->requestKey.value_or(""))});
        }
        if (screenName() == Screen::SETTING && popupCount() == 0 && monkey.oneIn(40))
            app->mediator.onDisplayLanguageSelect.dispatch();
    }

    /// Often none or too little for a slide to end, and now and then enough for every toast to go.
    void letTimePass()
    {
        static constexpr std::array PAUSES{0ms, 20ms, 100ms, 250ms, 250ms, 250ms, 400ms};
        run(monkey.oneIn(30) ? 4s : monkey.anyOf(PAUSES));
        int frames = app->manager.requests.isIdle() ? 1 : monkey.below(30);
        EXPECT_TRUE(runUntil([&] { return frames-- == 0; }));
    }

    /// Ends the app as the system does, and expects the next run to find all that this one had.
    void restart()
    {
        monkey.letGo();
        ASSERT_NO_FATAL_FAILURE(quit());
        QCborMap kept = records();
        // The mark of a server erased while the browser was in front is stored as a position outside the
        // list, which loads as none.
        QCborMap list = kept.value("servers").toMap();
        if (list.value("goto") == QCborValue(-1))
            list.insert(QString("goto"), nullptr);
        kept.insert(QString("servers"), list);

        stage.get_root().set_takesInput(true);
        ASSERT_NO_FATAL_FAILURE(start(stage.size()));
        ASSERT_EQ(records().toCborValue().toDiagnosticNotation(), kept.toCborValue().toDiagnosticNotation());
        ASSERT_THAT(QDir(profile.path()).entryList({"store*"}), testing::ElementsAre("store"));

        const ServerInfoManager& servers = app->manager.servers;
        if (!servers.has(DemoServer::HOST, office.port(), DemoServer::USER) || monkey.oneIn(4))
            startAfresh(stage.size());
    }

    void startAfresh(QSize size)
    {
        listServers({&office, &depot, &central});
        ASSERT_NO_FATAL_FAILURE(start(size));
        if (!monkey.oneIn(3)) {
            app->manager.shares.dropbox.account = std::make_shared<DropboxAccount>(
                DropboxAccount{.accessKey = "access-key", .accessSecret = "secret"});
        }
    }

    void quit()
    {
        bool hasFinished = false;
        const Lifetime waiting;
        app->onFinished.add(waiting, [&hasFinished] { hasFinished = true; });
        device.device.onExit.dispatch();
        ASSERT_TRUE(runUntil([&] { return hasFinished; }));
        device.device.hasQuit = false;
    }

    QCborMap records() const
    {
        const Manager& manager = app->manager;
        return {{"settings", manager.settings.save()}, {"servers", manager.servers.save()}};
    }

    const std::uint32_t seed = fromEnvironment("TAVIO_RANDOM_SEED", 1);
    const std::vector<QByteArray> pictures = somePictures();
    DemoServer office{{.readyMadePictures = pictures, .recordsRequests = false}};
    DemoServer depot{{.version = "2.3.0.1",
                      .title = "Depot",
                      .cameras = demoCameras(3, 8),
                      .readyMadePictures = pictures,
                      .recordsRequests = false}};
    DemoServer central{{.title = "Central",
                        .broadcastServers = QStringList{office.address(), depot.address()},
                        .recordsRequests = false}};
    FencedNetwork fence;
    Monkey monkey{stage, device.clock, hand, seed};
    std::map<QString, int> visits;
};

TEST_F(RandomInput, LeavesTheAppRunningAndItsStoreWhole)
{
    play(250);
}

/// Run it with --gtest_also_run_disabled_tests, and with any TAVIO_RANDOM_SEED and TAVIO_RANDOM_STEPS.
TEST_F(RandomInput, DISABLED_ReachesEveryScreenAndPopupInALongRun)
{
    play(fromEnvironment("TAVIO_RANDOM_STEPS", 10'000));
    for (const QString& place : ALL_PLACES) {
        std::cout << qPrintable(place) << ' ' << visits[place] << ", ";
        EXPECT_GT(visits[place], 0) << qPrintable(place);
    }
    std::cout << "steps\n";
}

} // namespace
} // namespace tavio
