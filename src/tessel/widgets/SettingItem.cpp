/*
 * Stretches a column over the whole button, with the button's own padding, to hold the value's
 * text at full width.
 */
#include "tessel/widgets/SettingItem.h"

#include "toolkit/Props.h"

namespace tavio {

SettingItemBase::SettingItemBase(Stage& stage)
    : DButton(stage)
{
    using namespace props;
    // clang-format off
    configure(*this, {
        padding(8, 4),
        child(sublabels, {overlay(), fullSize(), padding(8, 4),
            child(value, "SettingItemSub", {w(100_pct)}),
        }),
    });
    // clang-format on
}

} // namespace tavio
