#include "app/Application.h"

#include "app/DropboxReturn.h"
#include "platform/Device.h"
#include "toolkit/Stage.h"

namespace tavio {

namespace {

constexpr auto STARTUP_DELAY = 2000ms;

/// The longest that the process stays after the exit notification, for the logouts to go out and the logins
/// on their way to be answered, so that their sessions are ended too.
constexpr auto EXIT_LIMIT = 5s;

} // namespace

Application::Application(const Platform& platform, Stage& stage)
    : stage(stage)
    , manager(platform)
    , mediator(manager)
    , displayContext(mediator)
    , _displayManager(displayContext, platform.device.screenDpi())
    , _sessionLoader(mediator)
    , _cellActions(mediator, displayContext)
{
    manager.load();
    bindMediator();
    // The screen saver is a round trip away on the bus, which the first paint need not wait for.
    stage.afterFirstPaint(this, [&device = platform.device] { device.keepAwake(); });
    platform.device.onInvoke.add(this, &Application::onApplicationInvoke);
    platform.device.onExit.add(this, &Application::onApplicationExit);
    stage.onCloseRequest.add(this, [&device = platform.device] { device.quit(); });
}

void Application::start()
{
    initDisplay();
    manager.platform.clock.onTick.add(this, &Application::onUpdate);
}

/// The shell builds the screens that are not shown first after the first paint, and the startup server is
/// loaded once they are all there.
void Application::initDisplay()
{
    _displayManager.initialize(stage);
    stage.afterFirstPaint(this, [this] { scheduleStartupLoad(); });
}

void Application::scheduleStartupLoad()
{
    const auto& account = manager.shares.dropbox.account;
    const bool isReturning = manager.servers.goto_ && account && account->isAuthorized();
    if (!manager.servers.hasStartup() || isReturning)
        return;
    manager.platform.clock.after(_startupTimer, STARTUP_DELAY, [this] {
        if (const auto info = manager.servers.getStartup())
            mediator.login.onLoadSession.dispatch(info);
    });
}

void Application::onUpdate()
{
    mediator.view.onSetLiveTime.dispatch(manager.platform.clock.date());
}

void Application::onApplicationInvoke(const QStringList& arguments)
{
    const auto approval = DropboxReturn::parse(arguments.value(0));
    if (!approval)
        return;
    stage.runDeferred(); // A return may come before the first paint, and lead to any screen.
    if (const auto info = std::exchange(manager.servers.goto_, nullptr)) {
        _startupTimer.end();
        mediator.login.onLoadSession.dispatch(info);
        manager.save();
    }
    manager.shares.dropbox.authorization(approval->token, approval->uid);
}

/// Only logouts go out on the way, all at once. A camera that is being turned gets its stop first: after the
/// logout the server would refuse it. The window is gone by then; the process ends once every logout has gone
/// out and no login waits for its answer, or after `EXIT_LIMIT`.
void Application::onApplicationExit()
{
    _startupTimer.end();
    stage.get_root().set_takesInput(false);
    stage.pointers.cancelWithin(stage.get_root());
    manager.streams.closeAll();
    if (Session* session = manager.connections.session)
        session->cancelAll();
    _exitWait.start(manager.commands, [this] {
        manager.connections.disposeCurrent();
        _exitWait.settle(manager.requests, EXIT_LIMIT - RequestWait::PATIENCE,
                         [this] { onFinished.dispatch(); });
    });
}

/// These listeners are older than the screens', so they run after them.
void Application::bindMediator()
{
    mediator.view.onLayout.add(this, &Application::onLayout);
    mediator.view.onAddView.add(this, &Application::onAddView);
    mediator.setting.onLanguageSet.add(mediator.setting.onLocaleChangeRequest);
    mediator.setting.onLocaleChangeRequest.add(this, &Application::onLocaleChange);
    bindSettings();
}

void Application::bindSettings()
{
    const auto keep = [this]<typename T>(Signal<T>& onSet, T& setting,
                                         void (StreamManager::*push)(T) = nullptr) {
        onSet.add(this, [this, &setting, push](const T& value) {
            setting = value;
            if (push)
                (manager.streams.*push)(value);
            manager.save();
        });
    };
    SettingContext& context = mediator.setting;
    SettingManager& settings = manager.settings;
    keep(context.onLiveFPSLimitSet, settings.live.fps, &StreamManager::setLiveFPSLimit);
    keep(context.onArchiveFPSLimitSet, settings.archive.fps, &StreamManager::setArchiveFPSLimit);
    keep(context.onLiveQualitySet, settings.live.quality, &StreamManager::setLiveQuality);
    keep(context.onArchiveQualitySet, settings.archive.quality, &StreamManager::setArchiveQuality);
    keep(context.onTime24Set, settings.time24);
    keep(context.onDateFormatSet, settings.dateFormat);
}

void Application::onLayout(const std::shared_ptr<ViewLayout>& layout)
{
    if (const Session* session = manager.connections.session) {
        session->info->lastLayout = layout;
        manager.save();
    }
}

void Application::onAddView(const QString& name, const std::shared_ptr<ViewLayout>& layout)
{
    if (const Session* session = manager.connections.session) {
        session->info->addLayout(name, layout->clone());
        manager.save();
    }
}

void Application::onLocaleChange(const QString& language)
{
    manager.settings.language = language;
    manager.localization.setLanguage(language);
    manager.localization.updateSlots();
    mediator.setting.onLocaleChange.dispatch(language);
    manager.save();
}

} // namespace tavio
