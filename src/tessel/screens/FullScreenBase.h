/*
 * Declares the widgets of the one-camera screen, which its constructor places in the tree for a
 * derived class to wire.
 */
#pragma once

#include "tessel/screens/CameraScreen.h"

namespace tavio {

class FullScreenBase : public CameraScreen {
protected:
    explicit FullScreenBase(Stage& stage);

    Field<CameraCell> fullscreenCell{"fullscreenCell"};
    Field<NavigationMenu> navMenu{"navMenu"};
    Field<DButton> back_btn{"back_btn"};
    Field<DateTimeDisplay> dateTime{"dateTime"};
};

} // namespace tavio
