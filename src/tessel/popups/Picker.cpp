/*
 * Frames a body supplied by the derived class with a title and the Cancel and Set buttons, and
 * pops itself after either click. Derived classes take part through answer() and onCancel().
 */
#include "tessel/popups/Picker.h"

#include "core/context/Mediator.h"
#include "tessel/popups/PopupFrame.h"

namespace tavio {

Picker::Picker(Stage& stage, Mediator& mediator, const QString& titleKey, Length height,
               const Setting<Widget>& body)
    : Floating(stage)
    , mediator(mediator)
{
    using namespace props;
    stage.theme.applyStyles<Floating>(*this, "Pop-Up");
    // clang-format off
    add<VBox>(*this, PANEL_STYLE, {panelSize(height),
        child<DText>({title(), localeId(titleKey)}),
        body,
        buttonRow(cancel_btn, "UI_BTN_CANCEL", set_btn, "UI_TXT_SET"),
    });
    // clang-format on

    cancel_btn->onPointerClick.add(this, [this, &mediator] {
        onCancel();
        mediator.onPopStack.dispatch();
    });
    set_btn->onPointerClick.add(this, [this, &mediator] {
        // The answer is read from widgets of this pop-up, so it has to be taken before the pop.
        answer();
        mediator.onPopStack.dispatch();
    });
}

} // namespace tavio
