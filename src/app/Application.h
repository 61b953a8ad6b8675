#pragma once

#include "app/CellActions.h"
#include "app/DisplayManager.h"
#include "app/SessionLoader.h"
#include "core/Manager.h"
#include "core/RequestWait.h"
#include "core/context/Mediator.h"
#include "tessel/TesselContext.h"

namespace tavio {

/// Owns the running system: the services, the Mediator, the UI, and the core's answers to the UI's signals.
class Application : public Owner {
public:
    static constexpr int SETTINGS_VERSION = Manager::SETTINGS_VERSION;

    /// The platform's services and the stage must outlast it.
    Application(const Platform& platform, Stage& stage);

    /// Builds the UI and starts the clock. Throws when the UI cannot be built.
    void start();

    Stage& stage;
    Manager manager;
    Mediator mediator;
    TesselContext displayContext;

    /// Follows the device's exit notification, within a second: the servers have been told, and the process
    /// may end.
    Signal<> onFinished;

private:
    void bindMediator();
    void bindSettings();
    void initDisplay();
    void scheduleStartupLoad();

    void onUpdate();
    void onApplicationInvoke(const QStringList& arguments);
    void onApplicationExit();

    void onLayout(const std::shared_ptr<ViewLayout>& layout);
    void onAddView(const QString& name, const std::shared_ptr<ViewLayout>& layout);
    void onLocaleChange(const QString& language);

    DisplayManager _displayManager;
    SessionLoader _sessionLoader;
    CellActions _cellActions;
    Lifetime _startupTimer;
    RequestWait _exitWait;
};

} // namespace tavio
