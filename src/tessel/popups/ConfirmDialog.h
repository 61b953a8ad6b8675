#pragma once

#include "core/ConfirmationContext.h"
#include "tessel/popups/PopupFrame.h"

namespace tavio {

class ConfirmDialogBase : public Popup {
protected:
    ConfirmDialogBase(Stage& stage, Mediator& mediator);

    Field<Text> title_txt{"title_txt"};
    Field<Text> body_txt{"body_txt"};
    Field<DButton> cancel_btn{"cancel_btn"};
    Field<DButton> okay_btn{"okay_btn"};
    Field<HBox> alternate_container{"alternate_container"};
    Field<DButton> alternate_btn{"alternate_btn"};
};

/// Puts one question to the user. It closes first and answers then.
class ConfirmDialog final : public ConfirmDialogBase {
public:
    /// Without a context the dialog is empty, and answers no one.
    ConfirmDialog(Stage& stage, Mediator& mediator, std::shared_ptr<ConfirmationContext> context);

private:
    void answerOn(DButton& button, ConfirmationResponse response);

    std::shared_ptr<ConfirmationContext> _context;
};

} // namespace tavio
