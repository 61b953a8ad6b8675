/*
 * Lays out a menu of three entries under the title bar and turns clicks into signals of the
 * mediator. A click beside the entries goes straight to _onSelect, whose listener asks for the
 * menu to be popped; an entry dispatches _onSelect first and its own action second.
 */
#include "tessel/popups/DropdownMenu.h"

#include "core/context/Mediator.h"
#include "tessel/popups/PopupFrame.h"
#include "tessel/skins/StyleSheet.h"

namespace tavio {

using namespace props;

DropdownMenu::DropdownMenu(Stage& stage, Mediator& mediator)
    : Window(stage)
    , _onSelect(mediator.view.onDropdownSelect)
{
    stage.theme.applyStyles<Window>(*this, "DropDown");
    // clang-format off
    configure(*this, {
        child<HBox>({h(TITLE_BAR_HEIGHT)}),
        child<VBox>(PANEL_STYLE, {w(190), right(0), paddingTopAndBottom(2.5),
            entry("UI_TXT_CAMERAS", mediator.view.onAssignCamera),
            entry("UI_TXT_VIEWS", mediator.view.onDisplayViewSelect),
            entry("UI_TXT_SNAPSHOT", mediator.view.onSnapshotRequest),
        }),
    });
    // clang-format on

    // A click on an entry does not come up here: by then the menu is freed.
    onPointerClick.add(_onSelect);
    // Captures the mediator alone, so the listener reads no member of the menu it is closing.
    _onSelect.add(this, [&mediator] { mediator.onPopStack.dispatch(); });
}

// The returned setting wires the button when it is applied. The action is held by reference, so it
// must outlive the button.
Setting<Widget> DropdownMenu::entry(const QString& key, Signal<>& action) const
{
    const auto wire = [this, &action](DButton& button) {
        button.onPointerClick.add(this, [this, &action] {
            _onSelect.dispatch();
            action.dispatch();
        });
    };
    return child<DButton>({h(ROW_HEIGHT), localeId(key), wire});
}

} // namespace tavio
