/*
 * Lets the user save the current layout under a typed name. The base constructor builds the panel
 * and binds its fields, so the derived one can attach click handlers to them. An accepted name
 * leaves as a signal together with the current layout, and the popup then closes.
 */
#include "tessel/popups/ViewAdd.h"

#include "core/Manager.h"
#include "core/context/Mediator.h"

namespace tavio {

ViewAddBase::ViewAddBase(Stage& stage, Mediator& mediator)
    : Popup(stage, mediator)
{
    using namespace props;
    // clang-format off
    add<VBox>(*this, PANEL_STYLE, {panelSize(LIST_PANEL_HEIGHT),
        child<DText>({title(), localeId("UI_BTN_ADD_CURRENT")}),
        child<VBox>({size(100_pct, REST), padding(TEXT_MARGIN), align(LEFT, TOP),
            child(layoutName_txt, "Default,Settings", {localeId("UI_TXT_NAME")}),
        }),
        buttonRow(cancel_btn, "UI_BTN_CANCEL", add_btn, "UI_TXT_ADD"),
    });
    // clang-format on
}

ViewAdd::ViewAdd(Stage& stage, Mediator& mediator)
    : ViewAddBase(stage, mediator)
{
    cancel_btn->onPointerClick.add(this, &ViewAdd::close);
    add_btn->onPointerClick.add(this, &ViewAdd::onAdd);
}

void ViewAdd::onAdd()
{
    const QString name = layoutName_txt->get_text();
    const Session* session = mediator.manager.connections.session;
    // A taken name leaves the popup open for another try. Without a session there is nothing to
    // compare with, so a name that isn't empty goes straight on. An empty name never reaches
    // onAddView.
    if (session && session->info->hasLayoutByName(name)) {
        mediator.onToastMessage.dispatch("UI_TXT_LAYOUT_EXISTS", {});
    } else if (!name.isEmpty()) {
        mediator.view.onAddView.dispatch(name, mediator.view.currentLayout);
        close();
    }
}

} // namespace tavio
