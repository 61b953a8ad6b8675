#pragma once

#include "tessel/controls/DButton.h"
#include "toolkit/Floating.h"

namespace tavio {

class Mediator;

/// A pop-up that asks for one value. Set answers and then closes, Cancel only closes.
class Picker : public Floating {
protected:
    Picker(Stage& stage, Mediator& mediator, const QString& titleKey, Length height,
           const Setting<Widget>& body);

    virtual void answer() = 0;
    virtual void onCancel() {}

    /// The widget of the body that has this id.
    template <typename W>
    W& byId(const QString& id) const
    {
        return dynamic_cast<W&>(*get_stage().widgetById(id));
    }

    Mediator& mediator;

private:
    Field<DButton> cancel_btn{"cancel_btn"};
    Field<DButton> set_btn{"set_btn"};
};

} // namespace tavio
