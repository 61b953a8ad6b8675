/*
 * Builds the widget tree that holds the screens and pop-ups, and turns the mediator's signals into
 * changes of it. Screens are children of one view stack, and a switch between them is framed by an
 * exit and an enter signal. Pop-ups go on `_screenStack` instead, above the root window, which is
 * its bottom entry and is not popped. Toasts are shown in the same size container but are on
 * neither stack, so going back does not close them.
 */
#include "tessel/TesselContext.h"

#include "core/Manager.h"
#include "core/context/Mediator.h"
#include "platform/Device.h"
#include "tessel/controls/Toast.h"
#include "tessel/popups/CameraSelect.h"
#include "tessel/popups/ConfirmDialog.h"
#include "tessel/popups/DropdownMenu.h"
#include "tessel/popups/LanguageSelect.h"
#include "tessel/popups/SettingPickers.h"
#include "tessel/popups/ShareSelect.h"
#include "tessel/popups/TimeSelect.h"
#include "tessel/popups/ViewAdd.h"
#include "tessel/popups/ViewSelect.h"
#include "tessel/screens/FullScreen.h"
#include "tessel/screens/LoginScreen.h"
#include "tessel/screens/ServerScreen.h"
#include "tessel/screens/SettingScreen.h"
#include "tessel/screens/ViewScreen.h"
#include "tessel/skins/Palette.h"
#include "tessel/skins/StyleSheet.h"

#include <algorithm>

namespace tavio {

namespace {

constexpr QRgb TOAST_COLOR = 0x282828;
constexpr auto MESSAGE_TIME = 3s;

/// The view stack hides all but its first screen when it is made, and those added later come hidden.
template <typename S>
Setting<Widget> screen(const char* name, Mediator& mediator, bool isFirst = false)
{
    // The name given here is what getScreen() and showChild() find the screen by.
    return props::child<S>({props::name(name), [&mediator, isFirst](S& screen) {
                                screen.set_visible(isFirst);
                                screen.set_mediator(mediator);
                            }});
}

} // namespace

TesselContext::~TesselContext()
{
    // The container is null until setup() has run, so a context whose UI was never built frees
    // nothing.
    if (_scaleContainer)
        _scaleContainer->free();
}

void TesselContext::initialize(Stage& surface)
{
    // Styles and skins are registered before setup(), which makes the first widgets and names
    // styles such as "Index".
    registerStyles(surface.theme);
    registerSkins(surface.theme);
    setup();
    bindMediator();
    surface.onBackKey.add(this, &TesselContext::onBack);
}

void TesselContext::setup()
{
    using namespace props;
    // The outer container carries the scale and the inner one the size, so everything inside is
    // laid out in units while setView() is given device pixels.
    _scaleContainer = &add<Widget>(stage->get_root(), DEFAULT_STYLE, {id(scaleContainerId)});
    _scaleContainer->setScale(scale);
    _sizeContainer = &add<Widget>(*_scaleContainer, DEFAULT_STYLE, {id(sizeContainerId)});

    auto root = make<Window>(*stage, "Index", {id("root")});
    _viewStack = &add<ViewStack>(*root, DEFAULT_STYLE,
                                 {id("screens"), name("mainViewStack"), fullSize(),
                                  screen<LoginScreen>(Screen::LOGIN, mediator, true)});
    _viewStack->slideDuration = 200ms;
    pushStack(Floating::showIn(sizeContainerId, std::move(root)));

    // They would take as long again as the first screen, which is all that the first paint shows.
    stage->afterFirstPaint(this, [this] { addHiddenScreens(); });
}

void TesselContext::addHiddenScreens()
{
    // Until this has run, the login screen is the only child of the stack, and getScreen() returns
    // null for these four names.
    for (const Setting<Widget>& add :
         {screen<ServerScreen>(Screen::SERVER, mediator), screen<SettingScreen>(Screen::SETTING, mediator),
          screen<ViewScreen>(Screen::VIEW, mediator), screen<FullScreen>(Screen::FULLSCREEN, mediator)})
        add(*_viewStack);
}

void TesselContext::bindMediator()
{
    mediator.onShowScreen.add(this, &TesselContext::onShowScreen);
    mediator.onBackScreen.add(this, &TesselContext::onBackScreen);
    // The mediator's signal and the surface's back key, bound in initialize(), share one handler,
    // so both follow the same order of choices.
    mediator.onBack.add(this, &TesselContext::onBack);
    mediator.onPopStack.add(this, &TesselContext::onPopStack);
    mediator.onToastMessage.add(this, &TesselContext::onDisplayToast);
    mediator.onAlertMessage.add(this, &TesselContext::onDisplayAlert);
    mediator.onHandledToastMessage.add(this, &TesselContext::onDisplayHandledToast);
    mediator.onHandledAlertMessage.add(this, &TesselContext::onDisplayHandledAlert);
    bindPopups();
}

void TesselContext::bindPopups()
{
    openOn<ViewSelect>(mediator.view.onDisplayViewSelect);
    openOn<CameraSelect>(mediator.view.onDisplayCameraSelect);
    openOn<TimeSelect>(mediator.archive.onDisplayTimeSelect);
    openOn<DropdownMenu>(mediator.view.onDisplayDropdown);
    openOn<FPSLimitPicker>(mediator.onDisplayFPSLimit);
    openOn<QualityPicker>(mediator.onDisplayQualitySelect);
    openOn<TimeFormatPicker>(mediator.onDisplayTimeFormatSelect);
    openOn<DateFormatPicker>(mediator.onDisplayDateFormatSelect);
    openOn<LanguageSelect>(mediator.onDisplayLanguageSelect);
    openOn<ViewAdd>(mediator.onDisplayLayoutAdd);
    openOn<ShareSelect>(mediator.onDisplayShareSelect);
    openOn<ConfirmDialog>(mediator.onDisplayConfirmDialog);
}

void TesselContext::setView(double /*x*/, double /*y*/, double width, double height)
{
    // Equal sides count as landscape.
    mediator.set_currentOrientation(width >= height ? Orientation::LANDSCAPE : Orientation::PORTRAIT);
    // Pixels become units here: a width of 1920 at a scale of 2 gives 960. The container exists
    // only after initialize(), so that has to come first.
    _sizeContainer->set_width(width / scale);
    _sizeContainer->set_height(height / scale);
    stage->layoutNow();
}

Screen& TesselContext::get_currentScreen() const
{
    // The cast is unchecked, here and in getScreen(). It holds as long as nothing but screens is
    // added to the view stack.
    return static_cast<Screen&>(_viewStack->get_current());
}

Screen* TesselContext::getScreen(const QString& name) const
{
    const auto& screens = _viewStack->get_children();
    const auto found = std::ranges::find(screens, name, &Widget::get_name);
    return found == screens.end() ? nullptr : static_cast<Screen*>(*found);
}

void TesselContext::onShowScreen(const QString& name)
{
    // Asking for the screen that already shows sends no exit or enter signal.
    if (name == get_currentScreen().get_name())
        return;
    // The current screen is read anew for each signal: before the switch it is the one being left,
    // and after it the one that shows.
    mediator.onScreenExit.dispatch(get_currentScreen().get_name());
    _viewStack->showChild(name);
    mediator.onScreenEnter.dispatch(get_currentScreen().get_name());
}

void TesselContext::onBackScreen()
{
    // The target is not known here, since the view stack picks it from its history. Hence the name
    // for the enter signal is read only after back().
    mediator.onScreenExit.dispatch(get_currentScreen().get_name());
    _viewStack->back();
    mediator.onScreenEnter.dispatch(get_currentScreen().get_name());
}

void TesselContext::onBack()
{
    // The topmost thing goes first. With a pop-up open the stack holds at least two entries, and
    // the pop-up closes; with the root alone, the screen goes back; on the login screen the
    // application quits. The first two are dispatched, not called, so that other listeners of
    // those signals hear of them too.
    if (_screenStack.size() > 1)
        mediator.onPopStack.dispatch();
    else if (get_currentScreen().get_name() != Screen::LOGIN)
        mediator.onBackScreen.dispatch();
    else
        mediator.manager.platform.device.quit();
}

template <typename Popup, typename... Arguments>
void TesselContext::openOn(Signal<Arguments...>& opener)
{
    // The pop-up is made before anything else is touched, so a constructor that throws leaves the
    // pointers and the stack as they were. Only std::runtime_error is swallowed. Reading the back
    // of the stack is valid because setup() pushes the root window before the signals are bound.
    opener.add(this, [this](const Arguments&... arguments) {
        try {
            auto popup = make<Popup>(*stage, DEFAULT_STYLE, {}, mediator, arguments...);
            // A finger that is still down on what lies below must not go on acting there.
            stage->pointers.cancelWithin(*_screenStack.back());
            pushStack(Floating::showIn(sizeContainerId, std::move(popup)));
        } catch (const std::runtime_error&) {
            // The pop-up is open already, or lacks what it is about. Nothing shows, and nothing is left of
            // it.
        }
    });
}

void TesselContext::pushStack(Widget& widget)
{
    // The stack keeps plain pointers. A widget pushed here is freed by onPopStack(), which takes
    // its entry off first.
    _screenStack.push_back(&widget);
    stage->takeFocus();
}

void TesselContext::onPopStack()
{
    // The root window stays: with it alone on the stack, the call does nothing.
    if (_screenStack.size() <= 1)
        return;
    Widget* top = _screenStack.back();
    // The entry goes before the widget does, so code that runs during free() does not find a dying
    // widget on the stack.
    _screenStack.pop_back();
    top->free();
    stage->takeFocus();
    // Closing the last pop-up counts as entering the screen below, although opening it sent no
    // exit signal. Going from three entries to two sends nothing.
    if (_screenStack.size() == 1)
        mediator.onScreenEnter.dispatch(get_currentScreen().get_name());
}

std::shared_ptr<ToastHandler> TesselContext::timedHandler()
{
    auto handler = std::make_shared<ToastHandler>();
    // The timer holds its own reference, so the handler outlives a toast that goes early. The time
    // runs from here and includes the toast's 200 ms fade-in, which leaves about 2.8 s at full
    // strength.
    stage->clock.after(this, MESSAGE_TIME, [handler] { handler->close(); });
    return handler;
}

void TesselContext::onDisplayToast(const QString& key, const LocaleVars& values)
{
    onDisplayHandledToast(key, values, timedHandler());
}

void TesselContext::onDisplayAlert(const QString& key, const LocaleVars& values)
{
    onDisplayHandledAlert(key, values, timedHandler());
}

void TesselContext::onDisplayHandledToast(const QString& key, const LocaleVars& values,
                                          const std::shared_ptr<ToastHandler>& handler)
{
    // The toast is not pushed on `_screenStack`, so it neither takes the focus nor changes what
    // onBack() does.
    Floating::showIn(sizeContainerId,
                     make<Toast>(*stage, DEFAULT_STYLE, {}, key, values, TOAST_COLOR, handler));
}

void TesselContext::onDisplayHandledAlert(const QString& key, const LocaleVars& values,
                                          const std::shared_ptr<ToastHandler>& handler)
{
    Floating::showIn(sizeContainerId,
                     make<Toast>(*stage, DEFAULT_STYLE, {}, key, values, palette::ALERT, handler));
}

} // namespace tavio
