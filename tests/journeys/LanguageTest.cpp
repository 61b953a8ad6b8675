/*
 * Checks the language picker, the change of texts in a running app, and whether the Dutch texts
 * fit on a small screen. The picker gives its answer through onLanguageSelect, while the change
 * itself is made by onLanguageSet, so each can be tested without the other. The Dutch fixture sets
 * the language, starts again at the small size and collects the English texts that must no longer
 * appear. Its tests then open screens and popups and walk the tree of visible widgets after each
 * step.
 */
#include "core/EnglishTexts.h"
#include "support/AppFixture.h"
#include "toolkit/InputText.h"
#include "toolkit/Label.h"

#include <QLineEdit>

namespace tavio {
namespace {

using testing::ElementsAre;

class Language : public AppFixture {
protected:
    void openPicker()
    {
        app->mediator.onDisplayLanguageSelect.dispatch();
        run();
    }

    /// Its archive ends long before the app's present.
    DemoServer server{{.cameras = demoCameras(2), .now = [] { return LocalTime{2020}.toDate(); }}};
};

TEST_F(Language, ThePickerAnswersOnceAndChangesNothingItself)
{
    start();
    QStringList answers;
    // This listener only notes the code, so an app that still shows English at the end has not
    // been changed by the picker.
    app->mediator.setting.onLanguageSelect.add(this, [&](const QString& code) { answers += code; });
    openPicker();
    EXPECT_THAT(textsIn(top()), ElementsAre("Set Language", "en", "nl", "Cancel", "Set"));
    tapText("en");
    tapText("Set");
    openPicker();
    tapText("nl");
    // The picker closes with nl picked but not set, and gives no answer. Had this request stayed
    // alive, the Set below would be answered twice.
    back();
    openPicker();
    tapText("nl");
    tapText("Set");
    EXPECT_THAT(answers, ElementsAre("en", "nl"));
    EXPECT_EQ(popupCount(), 0);
    EXPECT_TRUE(shows("Add Server"));

    // Cancel withdraws whoever listens.
    for (const char* button : {"Cancel", "Set"}) {
        // The second round taps Set with no language picked since the picker opened. That gives no
        // answer either, so the earlier choice of nl has not been kept.
        openPicker();
        tapText(button);
    }
    EXPECT_THAT(answers, ElementsAre("en", "nl"));
}

TEST_F(Language, AChangeReachesTheScreensThatAreBuiltAlready)
{
    start();
    app->mediator.setting.onLanguageSet.dispatch("nl");
    tapText("Toevoegen");
    EXPECT_THAT(textsIn(top()), ElementsAre("Annuleren", "Gereed", "Verbinden bij opstarten"));
    // The placeholder belongs to the line edit and not to a label, so textsIn does not cover it
    // here.
    EXPECT_EQ(find<InputText>("password_txt").get_editor().placeholderText(), "Wachtwoord");
}

class DutchOnASmallPhone : public Language, public testing::WithParamInterface<QSize> {
protected:
    void SetUp() override
    {
        listServers({&server});
        start();
        app->mediator.setting.onLanguageSet.dispatch("nl");
        // The second start takes the language from the stored settings, so these screens are built
        // in Dutch from the beginning.
        start(GetParam());
        for (const auto& [key, text] : englishTexts()) {
            // A text that is alike in both languages says nothing about a missing translation and
            // is left out.
            if (app->manager.localization.get(key) != text)
                _english += text;
        }
        // These titles are the same in every language.
        for (const QString title : {"Settings", "Time", "Date"})
            _english.removeAll(title);
    }

    /// Checks all that is visible.
    void expectWholeAndDutch() { expectWholeAndDutch(stage.get_root()); }

    // The types are deduced from the signal alone; type_identity keeps the values out of it. A
    // caller may therefore pass whatever converts to the signal's types, such as the shared
    // pointer to a ConfirmationContext.
    template <typename... Arguments>
    void checkPopup(Signal<Arguments...>& opener, const std::type_identity_t<Arguments>&... arguments)
    {
        opener.dispatch(arguments...);
        run();
        // Without a popup the check would pass on the screen behind it.
        ASSERT_EQ(popupCount(), 1);
        expectWholeAndDutch();
        // Closes the popup again, since the next call expects to count exactly one.
        back();
    }

private:
    void expectWholeAndDutch(const Widget& widget)
    {
        if (const auto* label = dynamic_cast<const Label*>(&widget); label && !label->get_text().isEmpty()) {
            const QRect area = Hand::areaOf(*label);
            // A label too narrow for its text shows a shortened one, so any difference between the
            // two means that the text does not fit.
            EXPECT_EQ(label->get_shownText(), label->get_text());
            // QRect's right() is the last column inside the area: on a screen 320 wide it may be
            // 319 at most.
            EXPECT_TRUE(area.left() >= 0 && area.right() < stage.width()) << qPrintable(label->get_text());
            EXPECT_FALSE(_english.contains(label->get_text())) << qPrintable(label->get_text());
        }
        for (const Widget* child : widget.get_children()) {
            // A hidden child is skipped together with all that lies below it.
            if (child->isVisible())
                expectWholeAndDutch(*child);
        }
    }

    QStringList _english;
};

TEST_P(DutchOnASmallPhone, TheListTheFormAndTheSettingsFit)
{
    expectWholeAndDutch();
    tapText("Toevoegen");
    expectWholeAndDutch();
    back();
    tapText("Instellingen");
    expectWholeAndDutch();

    Mediator& mediator = app->mediator;
    // The popups are opened by their signals, so the checks do not depend on where a button lies
    // at either size.
    checkPopup(mediator.onDisplayFPSLimit, CameraStreamMode::LIVE);
    checkPopup(mediator.onDisplayQualitySelect, CameraStreamQuality::AUTO);
    checkPopup(mediator.onDisplayDateFormatSelect, app->manager.settings.dateFormat);
    checkPopup(mediator.onDisplayTimeFormatSelect);
    checkPopup(mediator.onDisplayLanguageSelect);
}

TEST_P(DutchOnASmallPhone, TheCameraScreensFit)
{
    connectTo("Head Office");
    expectWholeAndDutch();

    Mediator& mediator = app->mediator;
    checkPopup(mediator.view.onDisplayDropdown);
    checkPopup(mediator.view.onDisplayCameraSelect);
    checkPopup(mediator.view.onDisplayViewSelect);
    checkPopup(mediator.onDisplayLayoutAdd);
    checkPopup(mediator.archive.onDisplayTimeSelect);
    // An empty Screenshot will do, since only the texts of the dialog are looked at.
    checkPopup(mediator.onDisplayShareSelect, Screenshot{});
    checkPopup(
        mediator.onDisplayConfirmDialog,
        std::make_shared<ConfirmationContext>("Use Account?", "Demo User", "UI_TXT_SIGN_IN_TO_ANOTHER"));

    // A failing stream brings up the error text in the cells, which is not seen while pictures
    // arrive.
    server.misbehave(faultOn("/live-video-frame.dyn", demo::Fault::SERVER_ERROR));
    ASSERT_TRUE(runUntil([&] { return shows("Streamfout"); }));
    expectWholeAndDutch();

    tapText("Archief");
    expectWholeAndDutch();
    // The server's clock stands in 2020, so there is nothing to play at the app's present and the
    // cell says so. The next tap on the same cell opens it in full screen.
    hand.tap(cell(0));
    ASSERT_TRUE(runUntil([&] { return shows("Geen archief"); }));
    expectWholeAndDutch();
    hand.tap(cell(0));
    run();
    ASSERT_EQ(screenName(), Screen::FULLSCREEN);
    expectWholeAndDutch();
}

// The order of the sizes matters to the names: index 0, at 320 x 480, is called Upright.
INSTANTIATE_TEST_SUITE_P(, DutchOnASmallPhone, testing::Values(QSize(320, 480), QSize(480, 320)),
                         [](const auto& size) { return size.index == 0 ? "Upright" : "Lying"; });

} // namespace
} // namespace tavio
