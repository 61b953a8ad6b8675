/*
 * Holds the named widgets of the camera screen and the measure of its title, for the derived class
 * that gives them their behaviour.
 */
#pragma once

#include "tessel/screens/CameraScreen.h"
#include "tessel/widgets/CameraGrid.h"

namespace tavio {

class ViewScreenBase : public CameraScreen {
protected:
    explicit ViewScreenBase(Stage& stage);

    /// The width that the back button, the app icon and the menu leave for the title.
    double titleRoom() const;

    Field<HBox> viewTopMenu{"viewTopMenu"};
    Field<HBox> topMenuContainer{"topMenuContainer"};
    Field<DButton> back_btn{"back_btn"};
    Field<DBmp> logo{"logo"};
    Field<DText> viewServerTitle_txt{"viewServerTitle_txt"};
    Field<HBox> viewMenu{"viewMenu"};
    Field<DateTimeDisplay> dateTimeDisplay{"dateTimeDisplay"};
    // ViewScreen::onOrientation shows this menu in landscape and viewPortraitMenu in portrait.
    // Since they differ in width, titleRoom measures the viewMenu around them.
    Field<HBox> viewLandscapeMenu{"viewLandscapeMenu"};
    Field<DButton> camera_btn{"camera_btn"};
    Field<DButton> view_btn{"view_btn"};
    Field<DButton> snapshot_btn{"snapshot_btn"};
    Field<HBox> viewPortraitMenu{"viewPortraitMenu"};
    Field<DButton> dropdown_btn{"dropdown_btn"};
    Field<Widget> viewContent{"viewContent"};
    // Other parts reach this grid through the pointer that ViewScreen::setupGrid puts in the view
    // context.
    Field<CameraGrid> cameraGrid{"cameraGrid"};
    Field<NavigationMenu> archiveControl{"archiveControl"};
    Field<DToggle> liveView_btn{"liveView_btn"};
    Field<DToggle> archiveView_btn{"archiveView_btn"};
};

} // namespace tavio
