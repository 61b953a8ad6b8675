/*
 * Builds the settings screen: a title bar over a scrolling list that is split into live, archive,
 * general and snapshot sections. Two helpers make the repeated parts, a section title and a
 * setting row, each with the rule that follows it. The tree binds the named fields, while the
 * values and the tap listeners come from the derived screen.
 */
#include "tessel/screens/SettingScreenBase.h"

#include "toolkit/Props.h"
#include "toolkit/Scroll.h"

namespace tavio {

using namespace props;

namespace {

// Joins the title and its rule into one Setting, so that a section can be added to the list as a
// single entry. The text sits at the bottom of its 40 units of height, close to the rows it heads.
Setting<Widget> header(Field<DText>& field, const QString& key)
{
    return all<Widget>({
        child(field, "Bold,SettingHeader",
              {localeId(key), size(100_pct, 40), padding(8, 3), align(LEFT, BOTTOM)}),
        child<Widget>("HR2"),
    });
}

// Gives the row its label alone; the value is set by SettingScreen::setupSettingButtons. A row
// added to the tree without a matching setup there shows its label but gets no value and no tap
// listener.
Setting<Widget> setting(Field<SettingItem>& field, const QString& key)
{
    return all<Widget>({child(field, {localeId(key)}), child<Widget>("HR")});
}

} // namespace

SettingScreenBase::SettingScreenBase(Stage& stage)
    : Screen(stage)
{
    // clang-format off
    configure(*this, {
        child(top_menu, "TitleBar,TitleBar-Header", {
            child(loginTitle_menu, "TitleBar,TitleBar-Sub", {align(LEFT, MIDDLE),
                child(back_btn, "BackMenuButton", {text("<")}),
                child<Widget>({w(6)}),
                child(logo, "TitleBar-Icon", {src("ic_launcher_app_icon.png")}),
                child<DText>("Default,H1", {text("Settings")}),
            }),
        }),
        child(settingContainer, {size(100_pct, REST),
            child<Scroll>("BlackScreen", {
                child<VBox>("ServerList", {w(100_pct), padding(10, 0), gap(2),
                    header(liveStreamSettings_txt, "UI_BTN_SETTINGS_LIVE_SETTINGS"),
                    setting(liveFPS, "UI_BTN_SETTINGS_LIVE_FPS"),
                    setting(liveQuality, "UI_BTN_SETTINGS_LIVE_QUALITY"),
                    setting(livePtzEnabled, "UI_BTN_SETTINGS_PTZ_ENABLED"),
                    header(archiveStreamSettings_txt, "UI_BTN_SETTINGS_ARCHIVE_SETTINGS"),
                    setting(archiveFPS, "UI_BTN_SETTINGS_ARCHIVE_FPS"),
                    setting(archiveQuality, "UI_BTN_SETTINGS_ARCHIVE_QUALITY"),
                    header(generalSettings_txt, "UI_TXT_GENERAL"),
                    setting(dateFormat, "UI_BTN_SETTINGS_DATE"),
                    setting(timeFormat, "UI_BTN_SETTINGS_TIME"),
                    header(snapshotSettings_txt, "UI_TXT_SETTINGS_SNAPSHOT_SETTINGS"),
                    child<HBox>({size(100_pct, 68), align(LEFT, MIDDLE),
                        child(clear_defaultShares_btn, {localeId("UI_BTN_CLEAR_SHARES"), w(CONTENT), padding(8, 2)}),
                    }),
                }),
            }),
        }),
    });
    // clang-format on
}

} // namespace tavio
