/*
 * Holds the named widgets of the settings screen for the base constructor, which lays them out,
 * and for the derived class, which fills them and listens to them.
 */
#pragma once

#include "tessel/controls/DButton.h"
#include "tessel/screens/Screen.h"
#include "tessel/widgets/SettingItem.h"

namespace tavio {

class SettingScreenBase : public Screen {
protected:
    explicit SettingScreenBase(Stage& stage);

    Field<HBox> top_menu{"top_menu"};
    Field<HBox> loginTitle_menu{"loginTitle_menu"};
    Field<Button> back_btn{"back_btn"};
    Field<DBmp> logo{"logo"};
    Field<HBox> settingContainer{"settingContainer"};
    Field<DText> liveStreamSettings_txt{"liveStreamSettings_txt"};
    // The SettingItem fields are the rows that show a value; the DText fields between them are
    // section titles, which take their text from the layout and aren't touched by SettingScreen.
    Field<SettingItem> liveFPS{"liveFPS"};
    Field<SettingItem> liveQuality{"liveQuality"};
    Field<SettingItem> livePtzEnabled{"livePtzEnabled"};
    Field<DText> archiveStreamSettings_txt{"archiveStreamSettings_txt"};
    Field<SettingItem> archiveFPS{"archiveFPS"};
    Field<SettingItem> archiveQuality{"archiveQuality"};
    Field<DText> generalSettings_txt{"generalSettings_txt"};
    Field<SettingItem> dateFormat{"dateFormat"};
    Field<SettingItem> timeFormat{"timeFormat"};
    Field<DText> snapshotSettings_txt{"snapshotSettings_txt"};
    Field<DButton> clear_defaultShares_btn{"clear_defaultShares_btn"};
};

} // namespace tavio
