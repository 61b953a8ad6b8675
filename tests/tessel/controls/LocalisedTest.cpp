/*
 * Checks how translated text gets its values and how controls keep in step with the language. A
 * control is given a key, looks up its text, and looks it up again when the language changes. For
 * that it listens to the shared language object, so it has to stop listening when it is freed.
 */
#include "tessel/controls/Localised.h"

#include "support/ControlFixture.h"
#include "tessel/controls/DButton.h"
#include "tessel/controls/DInputText.h"

namespace tavio {
namespace {

using LocalisedTest = ControlFixture;

TEST(FillPlaceholders, ReplacesOnlyWhatHasAValueAndOnlyOnce)
{
    // Values go in literally and are not scanned again: "nested" yields the text {{name}}, not
    // Gate, and "odd" holds marks that regular expressions and QString::arg would otherwise
    // expand.
    const LocaleVars values{{"name", "Gate"}, {"nested", "{{name}}"}, {"odd", R"(\1 %1 $&)"}};
    const std::pair<const char*, const char*> cases[] = {
        {"{{name}} and {{name}}", "Gate and Gate"},
        {"{{target}} has {{name}}.", "{{target}} has Gate."},
        {"{{nested}} {{name}}", "{{name}} Gate"},
        {"{{odd}}", R"(\1 %1 $&)"},
        {"{{}} {{na}me}} {name}", "{{}} {{na}me}} {name}"},
    };
    for (const auto& [text, filled] : cases)
        EXPECT_EQ(fillPlaceholders(text, values), filled);
}

TEST_F(LocalisedTest, ControlsFollowTheLanguageUntilTheyAreFreed)
{
    languages.setString("nl", "UI_BTN_CANCEL", "Annuleren");
    const auto& button = show<DButton>({props::localeId("UI_BTN_CANCEL")});
    const auto& input = show<DInputText>({props::localeId("UI_BTN_CANCEL")});
    auto& toggle = show<DToggle>();
    // This key belongs to the down state, so its text is read after toggle.down().
    toggle.states(Toggle::DOWN).set_localeId("UI_BTN_CANCEL");
    EXPECT_EQ(button.get_text(), "Cancel");

    languages.setLanguage("nl");
    toggle.down();
    EXPECT_EQ(button.get_text(), "Annuleren");
    EXPECT_EQ(input.get_shadow(), "Annuleren");
    EXPECT_EQ(toggle.get_text(), "Annuleren");

    stage.get_root().freeChildren();
    // A listener left behind would be called on a freed control at the next change of language.
    EXPECT_EQ(languages.onLocale.listenerCount(), 0U);
}

TEST_F(LocalisedTest, NoKeyKeepsTheTextAndAnUnknownOneEmptiesIt)
{
    auto& label = show<DText>({props::localeId("UI_TXT_SET")});
    // Taking the key away leaves the last text standing, unlike an unknown key, which clears it.
    label.set_localeId(std::nullopt);
    EXPECT_EQ(label.get_text(), "Set");
    label.set_localeId("UI_TXT_UNHEARD_OF");
    EXPECT_EQ(label.get_text(), "");
}

} // namespace
} // namespace tavio
