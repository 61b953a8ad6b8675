#pragma once

#include "tessel/controls/DInputText.h"
#include "tessel/popups/PopupFrame.h"

namespace tavio {

class ViewAddBase : public Popup {
protected:
    ViewAddBase(Stage& stage, Mediator& mediator);

    Field<DInputText> layoutName_txt{"layoutName_txt"};
    Field<DButton> cancel_btn{"cancel_btn"};
    Field<DButton> add_btn{"add_btn"};
};

/// Asks for a name to save the current layout under.
class ViewAdd final : public ViewAddBase {
public:
    ViewAdd(Stage& stage, Mediator& mediator);

private:
    void onAdd();
};

} // namespace tavio
