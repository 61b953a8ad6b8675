/*
 * Fills a Picker with one radio per language code, in sorted order, and dispatches the chosen code
 * on Set. Cancel dispatches nothing and drops the waiting listeners.
 */
#include "tessel/popups/LanguageSelect.h"

#include "core/Manager.h"
#include "core/context/Mediator.h"
#include "tessel/popups/PopupFrame.h"
#include "toolkit/Scroll.h"

namespace tavio {

using namespace props;

// The container is created by the body passed to Picker, so it can be looked up by name only after
// that base is built.
LanguageBase::LanguageBase(Stage& stage, Mediator& mediator)
    : Picker(stage, mediator, "UI_TXT_SET_LANGUAGE", LIST_PANEL_HEIGHT,
             child<Scroll>("Screen", {h(REST), child<VBox>({name("languageCheckboxContainer"), w(100_pct)})}))
    , languageCheckboxContainer(*findByName("languageCheckboxContainer"))
{
}

LanguageSelect::LanguageSelect(Stage& stage, Mediator& mediator)
    : LanguageBase(stage, mediator)
{
    const LanguageManager& localization = mediator.manager.localization;
    QStringList codes = localization.getLanguages();
    codes.sort();
    // The label is the bare code, because onSelectLanguage() reads the answer back from the
    // radio's text.
    for (const QString& code : codes)
        add<Radio>(languageCheckboxContainer, DEFAULT_STYLE,
                   {radioRow(code, "language", code == localization.getLanguage())});
}

void LanguageSelect::onSelectLanguage()
{
    const Radio* chosen = selectedRadio(languageCheckboxContainer);
    // With no radio selected the listeners receive an empty string.
    mediator.setting.onLanguageSelect.dispatch(chosen ? chosen->get_text() : QString());
}

void LanguageSelect::onCancel()
{
    mediator.setting.onLanguageSelect.removeAll();
}

} // namespace tavio
