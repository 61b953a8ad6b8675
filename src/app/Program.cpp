/*
 * Runs the program from the command line to the exit status. Main::main settles what needs no
 * window: options, the open-file limit and whether another instance is running. Only the instance
 * that is to run builds a Main, whose run() starts the application, shows the window and enters
 * Qt's event loop. The loop ends when the application dispatches onFinished.
 */
#include "app/Program.h"

#include "platform/Display.h"
#include "platform/FileLimit.h"
#include "platform/SingleInstance.h"
#include "platform/WindowActivation.h"
#include "toolkit/Embedded.h"

#include <QApplication>
#include <QScreen>

#include <cstdlib>
#include <iostream>

namespace tavio {

namespace {

// Sets a wrong command line apart from the other failures, which end with EXIT_FAILURE.
constexpr int EXIT_USAGE = 2;

int fail(const char* message, int status)
{
    std::cerr << "tavio: " << message << '\n';
    return status;
}

} // namespace

int Main::main(int argc, char** argv)
{
    Options options;
    try {
        options = Options::parse(QStringList(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        return fail(error.what(), EXIT_USAGE);
    }
    // Answered before the display is connected, so both texts can be printed without one.
    if (options.showsHelp || options.showsVersion) {
        std::cout << (options.showsHelp ? Options::USAGE : "Tavio " TAVIO_VERSION "\n");
        return EXIT_SUCCESS;
    }

    if (const std::size_t limit = raiseFileLimit(); limit < LEAST_FILE_LIMIT) {
        std::cerr << "tavio: An open-file limit of " << limit << " is too small: Tavio needs "
                  << LEAST_FILE_LIMIT << ".\n";
        return EXIT_FAILURE;
    }
    const QString activationToken = launchActivationToken();
    const auto qt = connectToDisplay();
    SingleInstance instance(FileStore::defaultPath());
    // The URL and the token go along with the claim, so when a running instance takes them over,
    // this process has nothing left to do.
    switch (instance.claim(options.urls, activationToken)) {
    case SingleInstance::Outcome::HANDED_OVER:
        return EXIT_SUCCESS;
    case SingleInstance::Outcome::NO_ANSWER:
        return fail("Tavio is running already, and does not answer.", EXIT_FAILURE);
    case SingleInstance::Outcome::RUNNING:
        break;
    }
    return Main(instance, options).run();
}

// Each member is built from the ones before it, so their order in the class matters: the services,
// the stage, then the application.
Main::Main(SingleInstance& instance, const Options& options)
    : _size(options.size)
    , _services(instance, options.dpi)
    , _stage(_services.clock)
    , _application(_services.platform(), _stage)
{
}

int Main::run()
{
    try {
        _application.start();
    } catch (const std::exception& error) {
        return fail(error.what(), EXIT_FAILURE);
    }
    showWindow();

    // The listeners are added before the device starts, so nothing it reports from then on can
    // miss them.
    _services.device.onExit.add(this, [this] { _stage.hide(); });
    _application.onFinished.add(this, [] { QCoreApplication::exit(EXIT_SUCCESS); });
    _services.device.start();
    return QCoreApplication::exec();
}

/// A phone or a tablet is filled, a desktop gets a window on it.
void Main::showWindow()
{
    _stage.setWindowTitle("Tavio");
    // Only the window system shows it, so it need not hold up the first screen.
    _stage.afterFirstPaint(this, [this] {
        _stage.setWindowIcon(QPixmap::fromImage(embeddedPicture("xxhdpi/ic_launcher_app_icon.png")));
    });

    const QSize screen = _stage.screen()->availableSize();
    // The width is compared after scaling: 1920 pixels at scale 2 count as 960 and the screen is
    // filled, while at scale 1 the window takes three quarters, 1440. A size from the command line
    // overrides both.
    const bool isSmall = screen.width() / _application.displayContext.scale < 1300;
    _stage.resize(_size.value_or(isSmall ? screen : screen * 0.75));
    _stage.show();
    // A Qt widget has no window handle until its native window exists, so this has to follow
    // show().
    _services.device.setWindow(*_stage.windowHandle());
}

} // namespace tavio
