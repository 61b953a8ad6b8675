#pragma once

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "core/ConfirmationContext.h"
#include "core/DateFormat.h"
#include "core/LocaleVars.h"
#include "core/Orientation.h"
#include "core/ToastHandler.h"
#include "core/context/ArchiveContext.h"
#include "core/context/LoginContext.h"
#include "core/context/ServerContext.h"
#include "core/context/SettingContext.h"
#include "core/context/TimeContext.h"
#include "core/context/ViewContext.h"
#include "core/share/Screenshot.h"
#include "stream/CameraStreamMode.h"
#include "stream/CameraStreamQuality.h"

#include <QString>

#include <memory>
#include <optional>

namespace tavio {

class Manager;

/// The hub between the UI and the core. Screens, pop-ups and the shell never call one another: they dispatch
/// and listen here, and reach the services through `manager`.
class Mediator : public Owner {
public:
    explicit Mediator(Manager& manager);
    ~Mediator();

    /// None until the shell is first sized.
    std::optional<Orientation> get_currentOrientation() const { return _currentOrientation; }
    void set_currentOrientation(Orientation orientation);

    Manager& manager;

    LoginContext login;
    ServerContext server;
    SettingContext setting;
    ViewContext view;
    ArchiveContext archive;
    TimeContext time;

    // Screens, by name: "login", "server", "setting", "view" or "fullscreen".
    Signal<QString> onShowScreen;
    Signal<> onBackScreen;

    /// As the device's back key: closes the top pop-up, else goes back, else quits.
    Signal<> onBack;
    Signal<QString> onScreenEnter;
    Signal<QString> onScreenExit;
    Signal<Orientation> onOrientation;

    /// Closes the top pop-up.
    Signal<> onPopStack;

    // Messages: a localisation key and its values. One with a handler stays until that is closed.
    Signal<QString, LocaleVars> onToastMessage;
    Signal<QString, LocaleVars> onAlertMessage;
    Signal<QString, LocaleVars, std::shared_ptr<ToastHandler>> onHandledToastMessage;
    Signal<QString, LocaleVars, std::shared_ptr<ToastHandler>> onHandledAlertMessage;

    // Pop-ups. Their answers travel on the contexts.
    Signal<CameraStreamMode> onDisplayFPSLimit;
    Signal<CameraStreamQuality> onDisplayQualitySelect;
    Signal<DateFormat> onDisplayDateFormatSelect;
    Signal<> onDisplayTimeFormatSelect;
    Signal<> onDisplayLanguageSelect;
    Signal<> onDisplayLayoutAdd;
    Signal<Screenshot> onDisplayShareSelect;
    Signal<std::shared_ptr<ConfirmationContext>> onDisplayConfirmDialog;

    Signal<> onSave;

private:
    void onSaveSettings();

    std::optional<Orientation> _currentOrientation;
};

} // namespace tavio
