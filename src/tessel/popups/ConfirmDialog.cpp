/*
 * Shows the title and message of a ConfirmationContext and sends the clicked button's response
 * back through that same context. The base constructor lays out a row with Cancel and OK and a
 * hidden row for a third choice.
 */
#include "tessel/popups/ConfirmDialog.h"

namespace tavio {

ConfirmDialogBase::ConfirmDialogBase(Stage& stage, Mediator& mediator)
    : Popup(stage, mediator)
{
    using namespace props;
    // clang-format off
    add<VBox>(*this, PANEL_STYLE, {panelSize(CONTENT),
        child(title_txt, {title()}),
        child(body_txt, "SubText", {w(100_pct), padding(TEXT_MARGIN, 0), wraps()}),
        child<Widget>({h(TEXT_MARGIN)}),
        buttonRow(cancel_btn, "UI_BTN_CANCEL", okay_btn, "UI_BTN_OKAY"),
        child(alternate_container, {w(100_pct), hidden(),
            buttonRow(alternate_btn, {}),
        }),
    });
    // clang-format on
}

ConfirmDialog::ConfirmDialog(Stage& stage, Mediator& mediator, std::shared_ptr<ConfirmationContext> context)
    : ConfirmDialogBase(stage, mediator)
    , _context(std::move(context))
{
    answerOn(*cancel_btn, ConfirmationResponse::CANCEL);
    answerOn(*okay_btn, ConfirmationResponse::OKAY);
    answerOn(*alternate_btn, ConfirmationResponse::ALTERNATE);
    // The buttons are wired before this return, so they still close a dialog that has no context.
    if (!_context)
        return;
    title_txt->set_text(_context->title);
    body_txt->set_text(_context->message);
    // The third button appears only when the context brings a text for it.
    alternate_container->set_visible(_context->alternate.has_value());
    alternate_btn->set_localeId(_context->alternate);
}

void ConfirmDialog::answerOn(DButton& button, ConfirmationResponse response)
{
    button.onPointerClick.add(this, [this, response] {
        // Closing pops the topmost pop-up, so it precedes the answer: a listener may open a pop-up
        // of its own.
        close();
        if (_context)
            _context->onResponse.dispatch(response);
    });
}

} // namespace tavio
