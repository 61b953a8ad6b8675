/*
 * Tests how screens and popups follow one another: the history that back retraces, the slides, and
 * who gets taps and keys while a popup is open. Signals of the mediator start most moves, and the
 * log takes down exits, entries and answers in order. Taking the log empties it, so a later check
 * covers just what came since.
 */
#include "tessel/TesselContext.h"

#include "core/ConfirmationContext.h"
#include "support/ShellFixture.h"
#include "tessel/controls/DInputText.h"

namespace tavio {
namespace {

using History = std::vector<std::size_t>;

class TesselContextTest : public ShellFixture {
protected:
    void followScreens()
    {
        log.follow(mediator().onScreenExit, "exit");
        log.follow(mediator().onScreenEnter, "enter");
    }

    const History& history() const { return app->displayContext.get_viewStack().get_history(); }
    Screen& screen(const QString& name) const { return *app->displayContext.getScreen(name); }

    void ask(const QString& title)
    {
        auto question = std::make_shared<ConfirmationContext>(title, "Really?");
        // Noted when the question is answered, so a popup that is closed with back leaves no note.
        question->onResponse.add(this, [this, title] { log.note("answer " + title); });
        mediator().onDisplayConfirmDialog.dispatch(question);
    }
};

TEST_F(TesselContextTest, BackRetracesTheHistoryAndThenQuits)
{
    followScreens();
    showScreen(Screen::VIEW);
    showScreen(Screen::FULLSCREEN);
    // Login is 0, view 3 and fullscreen 4. Back drops the last number until 0 alone is left, and
    // one more back quits.
    EXPECT_EQ(history(), (History{0, 3, 4}));
    EXPECT_EQ(log.take(), "exit login, enter view, exit view, enter fullscreen");

    back();
    back();
    EXPECT_EQ(history(), History{0});
    EXPECT_EQ(log.take(), "exit fullscreen, enter view, exit view, enter login");
    EXPECT_FALSE(device.device.hasQuit);

    back();
    EXPECT_TRUE(device.device.hasQuit);
}

TEST_F(TesselContextTest, AMoveThatLeadsNowhereChangesNothing)
{
    followScreens();
    showScreen(Screen::LOGIN);
    mediator().onPopStack.dispatch();
    EXPECT_EQ(log.take(), "");

    showScreen(Screen::WEB);
    mediator().onBackScreen.dispatch();
    run();
    EXPECT_EQ(log.take(), "exit login, enter login, exit login, enter login");
    EXPECT_EQ(history(), History{0});
    EXPECT_TRUE(top().isVisible());
}

TEST_F(TesselContextTest, ScreensSlideLeftOnTheWayThereAndRightOnTheWayBack)
{
    mediator().onShowScreen.dispatch(Screen::SETTING);
    run(50ms);
    // The screens lie 640 units apart and the slide takes 200 ms at an even speed. After 50 ms, a
    // quarter of it, both have moved 160: login from 0 to -160, setting from 640 to 480. On the
    // way back login goes from -640 to -480, and setting from 0 to 160.
    EXPECT_NEAR(screen(Screen::LOGIN).x(), -160, 0.01);
    EXPECT_NEAR(screen(Screen::SETTING).x(), 480, 0.01);
    run(150ms);
    EXPECT_FALSE(screen(Screen::LOGIN).isVisible());

    hand.key(Qt::Key_Back);
    run(50ms);
    EXPECT_NEAR(screen(Screen::LOGIN).x(), -480, 0.01);
    EXPECT_NEAR(screen(Screen::SETTING).x(), 160, 0.01);
}

TEST_F(TesselContextTest, MovesDuringASlideLeaveOneScreenInPlace)
{
    // Each new move starts 50 ms into a slide, long before it is over. The history then ends in
    // server, setting, so one back must lead to the server screen.
    for (const char* name : {Screen::SETTING, Screen::SERVER, Screen::SETTING}) {
        mediator().onShowScreen.dispatch(name);
        run(50ms);
    }
    back();
    EXPECT_EQ(screenName(), Screen::SERVER);
    EXPECT_EQ(top().pos(), QPointF());
    for (const Widget* other : app->displayContext.get_viewStack().get_children())
        EXPECT_EQ(other->isVisible(), other == &top()) << other->get_name().toStdString();
}

TEST_F(TesselContextTest, AScreenOnItsWayOutTakesNoSecondTap)
{
    showScreen(Screen::SETTING);
    const Widget& button = find("back_btn");
    hand.tap(button);
    run(50ms);
    // Login is already the current screen while the button still slides away. A tap that counted
    // would go back once more, from the last entry, and quit the app.
    hand.tap(button);
    EXPECT_EQ(screenName(), Screen::LOGIN);
    EXPECT_FALSE(device.device.hasQuit);
}

TEST_F(TesselContextTest, TheUiFollowsTheWindowAtTheScreensScale)
{
    device.device.dpi = 320;
    start(PORTRAIT);
    mediator().onOrientation.add(this, [this](Orientation orientation) {
        log.note(orientation == Orientation::LANDSCAPE ? "landscape" : "portrait");
    });
    ask("Erase");
    resize({500, 500});
    resize({900, 500});
    // At 320 dpi a unit is 2 pixels, so 900 by 500 pixels make 450 by 250 units. The two resizes
    // together may signal one change of orientation, and the popup opened before them must still
    // answer.
    EXPECT_EQ(log.take(), "landscape");
    EXPECT_EQ(top().get_size(), QSizeF(450, 250));
    EXPECT_EQ(Hand::areaOf(top()), QRect(0, 0, 900, 500));

    tap("okay_btn");
    EXPECT_EQ(log.take(), "answer Erase");
}

TEST_F(TesselContextTest, PopupsCloseFromTheTopAndOnlyTheLastResumesTheScreen)
{
    followScreens();
    ask("Lower");
    ask("Upper");
    back();
    EXPECT_TRUE(shows("Lower"));
    EXPECT_FALSE(shows("Upper"));
    // The lower popup still covers the screen, so closing the upper one must not enter it.
    EXPECT_EQ(log.take(), "");

    tap("okay_btn");
    EXPECT_EQ(log.take(), "enter login, answer Lower");
    EXPECT_EQ(popupCount(), 0);
    EXPECT_FALSE(device.device.hasQuit);
}

TEST_F(TesselContextTest, APopupTakesTouchesAndKeysFromTheScreenBelow)
{
    showScreen(Screen::SERVER);
    const auto& field = find<DInputText>("serverName_txt");
    hand.tap(field);
    hand.type("Gate");
    ask("Erase");
    hand.type("x");
    // This spot lies on the field. Were the tap let through, the field would take the focus, and
    // then the y.
    hand.tap(Hand::areaOf(field).topLeft() + QPoint(8, 8));
    hand.type("y");
    EXPECT_EQ(field.get_text(), "Gate");
    EXPECT_EQ(stage.scene()->focusItem(), nullptr);
    EXPECT_EQ(popupCount(), 1);
}

TEST_F(TesselContextTest, LeavingAScreenEndsTheEditOnIt)
{
    showScreen(Screen::SERVER);
    hand.tap(find("serverHost_txt"));
    back();
    EXPECT_EQ(screenName(), Screen::LOGIN);
    EXPECT_EQ(stage.scene()->focusItem(), nullptr);

    showScreen(Screen::SERVER);
    EXPECT_EQ(stage.scene()->focusItem(), nullptr);
    // A field has a focus state of its own, so the scene's focus item alone does not settle it.
    for (const QString field : {"serverName", "serverHost", "serverPort", "username", "password"})
        EXPECT_EQ(find<DInputText>(field + "_txt").get_focusState(), DInputTextFocusState::NOT_FOCUSED);
}

TEST_F(TesselContextTest, TwoFingersOnTwoRowsOpenOnePopup)
{
    showScreen(Screen::SETTING);
    hand.touch(0, Hand::centreOf(find("liveFPS")));
    hand.touch(1, Hand::centreOf(find("liveQuality")));
    hand.lift(0);
    back();
    // Back has closed what the first finger opened, so a popup now could come only from the
    // second.
    hand.lift(1);
    EXPECT_EQ(popupCount(), 0);
}

TEST_F(TesselContextTest, APopupThatCannotBeBuiltLeavesNothing)
{
    mediator().view.onDisplayViewSelect.dispatch();
    run();
    EXPECT_EQ(popupCount(), 0);
    // Counting the children as well catches a remnant that does not count as a popup.
    EXPECT_EQ(stage.widgetById(TesselContext::sizeContainerId)->get_children().size(), 1U);
}

TEST_F(TesselContextTest, APopupLeavesNoListenerHoweverItCloses)
{
    const auto listeners = [this] {
        return std::array{device.clock.onTick.listenerCount(),
                          stage.onRadioSelected.listenerCount(),
                          app->manager.localization.onLocale.listenerCount(),
                          mediator().time.onDateUpdated.listenerCount(),
                          mediator().time.onSetEditMode.listenerCount(),
                          mediator().setting.onTime24Set.listenerCount(),
                          mediator().view.onDropdownSelect.listenerCount()};
    };
    // Each entry opens a popup and names a text in it for the finger to hold.
    const std::pair<std::function<void()>, const char*> popups[] = {
        {[&] { mediator().archive.onDisplayTimeSelect.dispatch(); }, "+"},
        {[&] { mediator().onDisplayFPSLimit.dispatch(CameraStreamMode::LIVE); }, "-"},
        {[&] { mediator().onDisplayQualitySelect.dispatch(CameraStreamQuality::CIF); }, "Auto"},
        {[&] { mediator().onDisplayLanguageSelect.dispatch(); }, "nl"},
        {[&] { mediator().view.onDisplayDropdown.dispatch(); }, "Views"},
        {[&] { ask("Erase"); }, "Cancel"},
    };
    const auto before = listeners();
    for (const auto& [open, held] : popups) {
        SCOPED_TRACE(held);
        open();
        hand.touch(0, Hand::centreOf(findText(held)));
        run(600ms);
        hand.key(Qt::Key_Back);
        // Checked before the clock moves on: the listeners must go at once, even with a finger
        // still down, and lifting it later must do no harm.
        EXPECT_EQ(listeners(), before);
        run(1s);
        hand.lift(0);
        ASSERT_EQ(popupCount(), 0);

        open();
        // The second round closes the popup by touch: on Cancel where there is one, else at the
        // window's left edge.
        hand.tap(shows("Cancel") ? Hand::centreOf(findText("Cancel")) : QPoint(5, 300));
        ASSERT_EQ(popupCount(), 0);
        EXPECT_EQ(listeners(), before);
    }
}

} // namespace
} // namespace tavio
