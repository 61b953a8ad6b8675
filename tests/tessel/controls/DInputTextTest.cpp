/*
 * Tests a text field and its password variant through real taps and keys on a window that holds
 * one of each. What the user would see is judged by comparing pictures of the fields and the
 * colour of their underline, the rest by the fields' text and focus state.
 */
#include "tessel/controls/DInputText.h"

#include "support/ControlFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QtTest/qtestkeyboard.h>

namespace tavio {
namespace {

using namespace props;

class DInputTextTest : public ControlFixture {
protected:
    static constexpr QRgb QUIET = 0x555555;
    static constexpr QRgb FOCUSED = 0x33B5E5;

    DInputTextTest()
    {
        user.set_shadow("User");
        password.set_shadow("Password");
    }

    void control(Qt::Key key) { QTest::keyClick(stage.windowHandle(), key, Qt::ControlModifier); }

    QImage pictureOf(const Widget& widget) { return stage.grab(Hand::areaOf(widget)).toImage(); }

    QRgb underlineOf(const Widget& widget)
    {
        // The underline is read from the field's lowest row of pixels, halfway along.
        return colorAt({Hand::centreOf(widget).x(), Hand::areaOf(widget).bottom()});
    }

    // Both fields are made during construction, before SetUp shows the window. They cover the
    // heights 0 to 40 and 100 to 140, which the fixed positions in the tests rely on.
    DInputText& user = show<DInputText>({size(300, 40)}, "Login");
    DInputText& password = show<DInputText>({size(300, 40), top(100)}, "Login,Password");
};

TEST_F(DInputTextTest, ThePlaceholderShowsWhileTheFieldIsEmptyAndLeftAlone)
{
    const QImage untouched = pictureOf(user);
    EXPECT_EQ(user.get_editor().placeholderText(), "User");
    EXPECT_EQ(user.get_text(), "");
    EXPECT_EQ(underlineOf(user), QUIET);

    hand.tap(user);
    EXPECT_EQ(user.get_editor().placeholderText(), "");
    EXPECT_EQ(underlineOf(user), FOCUSED);

    hand.key(Qt::Key_Return);
    EXPECT_EQ(user.get_focusState(), DInputTextFocusState::NOT_FOCUSED);
    // An equal picture means that both the placeholder and the quiet underline are back.
    EXPECT_EQ(pictureOf(user), untouched);

    user.set_shadow("");
    EXPECT_NE(pictureOf(user), untouched);
}

TEST_F(DInputTextTest, KeysGoToTheFieldTappedLastUntilATapBesideIt)
{
    hand.tap(user);
    hand.type("Userr");
    hand.key(Qt::Key_Backspace);
    hand.tap(password);
    hand.type("sésame");
    // This point is beside both fields, so the tap ends the edit and the next keys go nowhere.
    hand.tap({500, 500});
    hand.type("lost");
    EXPECT_EQ(user.get_text(), "User");
    EXPECT_EQ(password.get_text(), "sésame");
}

TEST_F(DInputTextTest, TabMovesOnToTheNextField)
{
    hand.tap(user);
    hand.key(Qt::Key_Tab);
    hand.type("secret");
    EXPECT_EQ(user.get_text(), "");
    EXPECT_EQ(password.get_text(), "secret");
    EXPECT_EQ(underlineOf(user), QUIET);
    EXPECT_EQ(underlineOf(password), FOCUSED);
}

TEST_F(DInputTextTest, AFingerPlacesTheCaretAndSelects)
{
    user.set_text("admin");
    // x = 7 falls before the first letter and x = 250 beyond the last, so the marks land at the
    // two ends.
    hand.tap({7, 20});
    hand.type(">");
    hand.tap({250, 20});
    hand.type("<");
    EXPECT_EQ(user.get_text(), ">admin<");

    // Dragging from behind the text to its start selects all of it, so typing replaces it.
    hand.drag({250, 20}, {2, 20}, 60ms);
    hand.type("guest");
    EXPECT_EQ(user.get_text(), "guest");
}

TEST_F(DInputTextTest, APasswordIsMaskedButNotItsPlaceholder)
{
    // With the same placeholder, the two fields may differ only if the password's is masked.
    user.set_shadow("Password");
    EXPECT_EQ(pictureOf(password), pictureOf(user));

    password.set_text("secret");
    const QImage masked = pictureOf(password);
    // Six letters again, but wide ones: the picture may depend on the length alone.
    password.set_text("WWWWWW");
    EXPECT_EQ(pictureOf(password), masked);

    password.set_text("");
    hand.tap(password);
    hand.type("s");
    // Checked right after the key, so the letter may not show even briefly.
    EXPECT_NE(password.get_editor().displayText(), "s");
    EXPECT_TRUE(stage.inputMethodHints().testFlags(Qt::ImhHiddenText | Qt::ImhSensitiveData));
}

TEST_F(DInputTextTest, APasswordCanBePastedButNeitherCopiedNorCut)
{
    user.set_text("admin");
    password.set_text("secret");
    // The plain field comes first and puts "admin" on the clipboard; the password field must then
    // leave it there.
    for (const DInputText* field : {&user, &password}) {
        hand.tap(*field);
        for (const Qt::Key key : {Qt::Key_A, Qt::Key_C, Qt::Key_X})
            control(key);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "admin");
    }
    // The password is still selected from Ctrl+A, so pasting replaces it whole.
    control(Qt::Key_V);
    EXPECT_EQ(password.get_text(), "admin");
}

TEST_F(DInputTextTest, AFieldMayBeFreedWhileItIsEdited)
{
    hand.tap(user);
    // `user` may not be used from here on. The other field must still take the focus and keys.
    user.free();
    hand.type("a");
    processEvents();
    hand.tap(password);
    hand.type("b");
    EXPECT_EQ(password.get_text(), "b");
}

} // namespace
} // namespace tavio
