/*
 * Declares the widgets of the server list screen, so that a derived class can wire them without
 * knowing how they are laid out.
 */
#pragma once

#include "tessel/controls/DButton.h"
#include "tessel/screens/Screen.h"
#include "toolkit/Scroll.h"

namespace tavio {

class LoginScreenBase : public Screen {
protected:
    explicit LoginScreenBase(Stage& stage);

    Field<HBox> top_menu{"top_menu"};
    Field<HBox> loginTitle_menu{"loginTitle_menu"};
    Field<DBmp> logo{"logo"};
    // Its visibility is the edit mode itself. Change it through LoginScreen::set_isEdit(), which
    // keeps loginTitle_menu the opposite.
    Field<HBox> serverEdit_menu{"serverEdit_menu"};
    Field<DButton> cancelEdit_btn{"cancelEdit_btn"};
    Field<DButton> serverEdit_btn{"serverEdit_btn"};
    Field<DButton> serverErase_btn{"serverErase_btn"};
    Field<VBox> content_box{"content_box"};
    Field<DText> serverList_label{"serverList_label"};
    Field<Scroll> serverList{"serverList"};
    // Emptied and refilled whenever the servers change, so a pointer to a row must not be kept.
    Field<VBox> serverList_container{"serverList_container"};
    Field<VBox> bottom_menu{"bottom_menu"};
    Field<DButton> addServer_btn{"addServer_btn"};
    Field<DButton> settings_btn{"settings_btn"};
};

} // namespace tavio
