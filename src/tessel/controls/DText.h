#pragma once

#include "tessel/controls/Localised.h"
#include "toolkit/Text.h"

namespace tavio {

/// One of the toolkit's text widgets, with its text taken from a localisation key.
template <std::derived_from<Text> Base>
class LocalisedText : public Base, public Localised {
public:
    explicit LocalisedText(Stage& stage)
        : Base(stage)
        , Localised(this)
    {
    }

protected:
    void showLocalised(const QString& text) override { this->set_text(text); }
};

class DText : public LocalisedText<Text> {
public:
    using LocalisedText::LocalisedText;
};

} // namespace tavio
