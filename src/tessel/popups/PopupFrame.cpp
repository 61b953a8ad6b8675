/*
 * Provides the base window of the pop-ups and the settings they are assembled from: panel size,
 * title, list row, radio row and button rows. The functions return settings that a caller puts
 * into its own widget tree, so a change here shows in the pop-ups that use them.
 */
#include "tessel/popups/PopupFrame.h"

#include "core/context/Mediator.h"
#include "tessel/skins/Palette.h"

namespace tavio {

Popup::Popup(Stage& stage, Mediator& mediator)
    : Window(stage)
    , mediator(mediator)
{
    stage.theme.applyStyles<Window>(*this, "Pop-Up");
}

void Popup::close()
{
    // This is only a request for the topmost pop-up to go; called while another one is on top, it
    // would take that one.
    mediator.onPopStack.dispatch();
}

namespace props {

namespace {

/// Buttons and the rows above them have one colour. A line in the panel's keeps them apart.
Setting<Widget> divider(Length width, Length height, Length x)
{
    // noInput() keeps the line from catching clicks meant for the buttons it lies on.
    return child<Widget>({overlay(), size(width, height), left(x), fill(palette::PANEL), noInput()});
}

} // namespace

Setting<Widget> panelSize(Length height)
{
    // The width is 310 unless the parent is narrower: in a parent 280 wide the panel is 280.
    return all<Widget>({size(310, height), maxW(100_pct), maxH(100_pct)});
}

Setting<Text> title()
{
    return all<Text>({size(100_pct, TITLE_HEIGHT), align(LEFT, MIDDLE), padding(TEXT_MARGIN)});
}

Setting<Button> row()
{
    return all<Button>({size(100_pct, ROW_HEIGHT), align(LEFT, MIDDLE), padding(TEXT_MARGIN, 2), oneLine()});
}

Setting<Radio> radioRow(const QString& label, const QString& group, bool isSelected)
{
    return all<Radio>(
        {row(), text(label), iconAfterLabel(), apart(), radioGroup(group), selected(isSelected)});
}

Setting<Widget> buttonRow(Field<DButton>& button, const QString& key)
{
    return child<HBox>(
        {size(100_pct, ROW_HEIGHT), child(button, {fullSize(), localeId(key)}), divider(100_pct, 1, 0)});
}

Setting<Widget> buttonRow(Field<DButton>& first, const QString& firstKey, Field<DButton>& second,
                          const QString& secondKey)
{
    // Both buttons take half the width, so the vertical line at 50% marks where they meet.
    return child<HBox>({
        size(100_pct, ROW_HEIGHT),
        child(first, {size(50_pct, 100_pct), localeId(firstKey)}),
        child(second, {size(50_pct, 100_pct), localeId(secondKey)}),
        divider(100_pct, 1, 0),
        divider(1, 100_pct, 50_pct),
    });
}

} // namespace props

} // namespace tavio
