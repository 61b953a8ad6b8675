#include "tessel/screens/FullScreenBase.h"

#include "tessel/skins/Palette.h"
#include "tessel/skins/StyleSheet.h"
#include "toolkit/Props.h"

namespace tavio {

FullScreenBase::FullScreenBase(Stage& stage)
    : CameraScreen(stage)
{
    using namespace props;
    // clang-format off
    configure(*this, {
        align(ANCHORED, ANCHORED),
        child(fullscreenCell, "Default,Full"),
        archiveOverlay<Button>(child(navMenu, "Default,Full")),
        ptzPad(),
        // The badge's shade keeps the button legible over a bright picture too.
        child<HBox>({size(TITLE_BAR_HEIGHT, TITLE_BAR_HEIGHT), left(0), top(0), fill(palette::BLACK, 0.5),
            child(back_btn, "Default,TitleBar,Full", {text("<")}),
        }),
        child(dateTime, "Default,Full", {right(0), top(0)}),
    });
    // clang-format on
    const QSizeF badge = dateTime->sizeIn({});
    fullscreenCell->coveredCorners = {TITLE_BAR_HEIGHT, TITLE_BAR_HEIGHT, badge.width(), 0};
}

} // namespace tavio
