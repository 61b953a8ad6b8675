#pragma once

#include "core/LocaleVars.h"
#include "core/ToastHandler.h"
#include "tessel/DisplayContext.h"
#include "tessel/screens/Screen.h"
#include "toolkit/ViewStack.h"

#include <vector>

namespace tavio {

/// The UI shell: the stack of screens with its history, the pop-ups over it, and the toasts.
class TesselContext final : public DisplayContext {
public:
    static constexpr auto scaleContainerId = "scaleContainerWidget";
    static constexpr auto sizeContainerId = "sizeContainerWidget";

    using DisplayContext::DisplayContext;
    ~TesselContext() override;

    void setView(double x, double y, double width, double height) override;

    const ViewStack& get_viewStack() const { return *_viewStack; }
    Screen& get_currentScreen() const;

    /// Null when no screen bears the name.
    Screen* getScreen(const QString& name) const;

    /// The root window, and over it the open pop-ups.
    const std::vector<Widget*>& get_screenStack() const { return _screenStack; }

private:
    void initialize(Stage& surface) override;
    void setup();
    void addHiddenScreens();
    void bindMediator();
    void bindPopups();

    void onShowScreen(const QString& name);
    void onBackScreen();
    void onBack();

    /// Opens a pop-up of that kind, given the signal's arguments, whenever the signal is dispatched.
    template <typename Popup, typename... Arguments>
    void openOn(Signal<Arguments...>& opener);
    void pushStack(Widget& widget);
    void onPopStack();

    void onDisplayToast(const QString& key, const LocaleVars& values);
    void onDisplayAlert(const QString& key, const LocaleVars& values);
    void onDisplayHandledToast(const QString& key, const LocaleVars& values,
                               const std::shared_ptr<ToastHandler>& handler);
    void onDisplayHandledAlert(const QString& key, const LocaleVars& values,
                               const std::shared_ptr<ToastHandler>& handler);
    std::shared_ptr<ToastHandler> timedHandler();

    Widget* _scaleContainer = nullptr;
    Widget* _sizeContainer = nullptr;
    ViewStack* _viewStack = nullptr;
    std::vector<Widget*> _screenStack;
};

} // namespace tavio
