/*
 * Passes the two signals of PressAndHold on to virtual handlers; a press that leaves the row and
 * returns may still click.
 */
#include "tessel/controls/ListItem.h"

namespace tavio {

ListItemBase::ListItemBase(Stage& stage)
    : DButton(stage)
    , _press(*this, PressAndHold::OnLeave::ALLOW_RETURN)
{
    _press.onClick.add(this, &ListItemBase::onClickHandler);
    _press.onLongClick.add(this, &ListItemBase::onLongClickHandler);
}

} // namespace tavio
