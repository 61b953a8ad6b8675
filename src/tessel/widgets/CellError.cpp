/*
 * Lays out an alert-coloured strip as wide as its parent and 32 high, held 48 from the bottom,
 * with a centred label.
 */
#include "tessel/widgets/CellError.h"

#include "tessel/skins/BPaint.h"
#include "tessel/skins/Palette.h"
#include "toolkit/Props.h"

namespace tavio {

CellError::CellError(Stage& stage)
    : VBox(stage)
{
    using namespace props;
    set_skin(std::make_shared<BPaint>(palette::ALERT));
    // clang-format off
    configure(*this, {
        size(100_pct, 32), bottom(48), align(ANCHORED, ANCHORED),
        child(label, {size(100_pct, 32), top(0), align(CENTER, MIDDLE)}),
    });
    // clang-format on
}

} // namespace tavio
