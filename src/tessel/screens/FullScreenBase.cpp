#include "tessel/screens/FullScreenBase.h"

#include "tessel/skins/Palette.h"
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
        child<HBox>({left(0), top(0), padding(3), fill(palette::BLACK, 0.5),
            child(back_btn, "Default,TitleBar,Full", {text("<")}),
        }),
        child(dateTime, "Default,Full", {right(0), top(0)}),
    });
    // clang-format on
}

} // namespace tavio
