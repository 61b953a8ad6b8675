/*
 * Sends messages through the mediator and follows the bar that appears, by its opacity, place,
 * colour and text at chosen moments. A plain message ends by itself on a timer, while a handled
 * one stays until its handler is closed. Bars may overlap in time, and bar() then gives the
 * oldest, so the order in which they come and go decides which one a check sees.
 */
#include "tessel/controls/Toast.h"

#include "support/ShellFixture.h"

namespace tavio {
namespace {

class ToastTest : public ShellFixture {
protected:
    /// The oldest that is still there, or null.
    Widget* bar() const { return stage.get_root().findByName("toast_bg"); }

    // Reads a pixel near the corner of the bar and masks out its alpha.
    QRgb barColor() { return pictureOf(*bar()).pixel(2, 2) & RGB_MASK; }

    void alertAbout(const QString& server)
    {
        mediator().onAlertMessage.dispatch("UI_TXT_NOT_AUTHORIZED", {{"server", server}});
    }
};

TEST_F(ToastTest, FadesInStaysThreeSecondsAndFadesOut)
{
    mediator().onToastMessage.dispatch("UI_TXT_SET", {});
    EXPECT_EQ(bar()->opacity(), 0);
    run(200ms);
    EXPECT_EQ(Hand::areaOf(*bar()), QRect(204, 300, 232, 36));
    EXPECT_EQ(barColor(), 0x282828U);
    // The bar is still opaque 3 s after the message, half faded at 3.45 s and gone at 3.5 s.
    run(2800ms);
    EXPECT_EQ(bar()->opacity(), 1);
    run(450ms);
    ASSERT_NE(bar(), nullptr);
    EXPECT_NEAR(bar()->opacity(), 0.5, 0.01);
    run(50ms);
    EXPECT_EQ(bar(), nullptr);
}

TEST_F(ToastTest, ALaterMessageCoversAnEarlierOneAndOutlastsIt)
{
    mediator().onToastMessage.dispatch("UI_TXT_SET", {});
    run(1s);
    alertAbout("Gate");
    run(1s);
    // After 2 s bar() still finds the first toast, but the colour seen in its area is that of the
    // alert lying over it. At 4 s the first has gone and the alert, begun at 1 s, is what bar()
    // finds, until it ends at 4.5 s.
    EXPECT_EQ(barColor(), 0xE04153U);
    run(2s);
    EXPECT_EQ(textsIn(*bar()), QStringList{"Not authorized for Gate"});
    run(1s);
    EXPECT_EQ(bar(), nullptr);
}

TEST_F(ToastTest, AHandledMessageEndsWithItsHandlerButNotBeforeItHasFadedIn)
{
    auto handler = std::make_shared<ToastHandler>();
    mediator().onHandledAlertMessage.dispatch("UI_TXT_SET", {}, handler);
    run(10s);
    EXPECT_NE(bar(), nullptr);
    handler->close();
    run(500ms);
    EXPECT_EQ(bar(), nullptr);

    handler = std::make_shared<ToastHandler>();
    mediator().onHandledToastMessage.dispatch("UI_TXT_SET", {}, handler);
    // Closed before any time has passed, the toast still reaches full opacity at 200 ms and goes
    // after that.
    handler->close();
    run(200ms);
    EXPECT_EQ(bar()->opacity(), 1);
    run(500ms);
    EXPECT_EQ(bar(), nullptr);
}

TEST_F(ToastTest, GrowsWithItsTextAndWrapsWhenTheScreenIsTooNarrow)
{
    alertAbout("the video server in the northern warehouse");
    run();
    const QRect wide = Hand::areaOf(*bar());
    // The text has to be wider than the portrait screen on one line, or the second half would not
    // force it to wrap.
    EXPECT_GT(wide.width(), PORTRAIT.width());
    EXPECT_EQ(wide.height(), 36);

    resize(PORTRAIT);
    const QRect wrapped = Hand::areaOf(*bar());
    EXPECT_EQ(wrapped.width(), PORTRAIT.width() - 16);
    EXPECT_GT(wrapped.height(), 50);
    // Top plus height is the true lower edge, since QRect::bottom() lies one pixel less.
    EXPECT_EQ(wrapped.top() + wrapped.height(), PORTRAIT.height() - 64);
    EXPECT_TRUE(wrapped.contains(Hand::areaOf(*bar()->findByName("toast_label"))));
}

TEST_F(ToastTest, IsNoPopup)
{
    showScreen(Screen::SETTING);
    alertAbout("Gate");
    // The tap has to reach the row beneath while the alert is up. The first back() then closes the
    // picker and the second leaves the screen, neither being spent on the toast.
    tap("liveFPS");
    EXPECT_EQ(popupCount(), 1);
    back();
    back();
    EXPECT_EQ(screenName(), Screen::LOGIN);
    EXPECT_NE(bar(), nullptr);
}

TEST_F(ToastTest, TheAppMayEndWhileOneFadesOrWaits)
{
    const auto handler = std::make_shared<ToastHandler>();
    mediator().onHandledToastMessage.dispatch("UI_TXT_SET", {}, handler);
    run();
    alertAbout("Gate");
    app.reset();
    processEvents();
    // The test still holds the handler after the app is gone, so closing it must not reach into a
    // destroyed toast.
    handler->close();
    EXPECT_EQ(device.clock.onTick.listenerCount(), 0U);
    run(4s);
}

} // namespace
} // namespace tavio
