#pragma once

#include "tessel/controls/DBmp.h"
#include "tessel/controls/DText.h"
#include "toolkit/Factory.h"
#include "toolkit/StateButton.h"

namespace tavio {

/// One of the toolkit's buttons, with a localised label and icons that suit the screen's density.
template <std::derived_from<Button> Base>
class LocalisedButton : public LocalisedText<Base> {
public:
    using LocalisedText<Base>::LocalisedText;

protected:
    std::unique_ptr<Bitmap> makeIcon() const override { return make<DBmp>(this->get_stage()); }
};

class DButton : public LocalisedButton<Button> {
public:
    using LocalisedButton::LocalisedButton;
};

/// A state whose label is localised. The button shows a new language at its next change of state.
class DBtnState final : public ButtonState, public Localised {
public:
    explicit DBtnState(StateButton& button)
        : ButtonState(button)
        , Localised(&button)
    {
    }

private:
    void showLocalised(const QString& localised) override { text = localised; }
};

template <std::derived_from<StateButton> Base>
class LocalisedStateButton : public LocalisedButton<Base> {
public:
    using LocalisedButton<Base>::LocalisedButton;

    DBtnState& states(const QString& name) { return static_cast<DBtnState&>(Base::states(name)); }

protected:
    std::unique_ptr<ButtonState> makeState() override { return std::make_unique<DBtnState>(*this); }
};

class DStateButton : public LocalisedStateButton<StateButton> {
public:
    using LocalisedStateButton::LocalisedStateButton;
};

class DToggle : public LocalisedStateButton<Toggle> {
public:
    using LocalisedStateButton::LocalisedStateButton;
};

class DCheckbox : public DToggle {
public:
    explicit DCheckbox(Stage& stage)
        : DToggle(stage)
    {
        set_childInputEnabled(true);
    }
};

} // namespace tavio
