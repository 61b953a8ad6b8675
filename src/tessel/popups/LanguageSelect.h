#pragma once

#include "tessel/popups/Picker.h"

namespace tavio {

class LanguageBase : public Picker {
protected:
    LanguageBase(Stage& stage, Mediator& mediator);

    Widget& languageCheckboxContainer;
};

/// Lists the languages that have texts, and answers with the code of one. It changes nothing itself.
class LanguageSelect final : public LanguageBase {
public:
    LanguageSelect(Stage& stage, Mediator& mediator);

private:
    void answer() override { onSelectLanguage(); }
    void onCancel() override;
    void onSelectLanguage();
};

} // namespace tavio
