/*
 * Builds the tree of the server list screen and binds the fields that LoginScreen later wires.
 * From top to bottom it has a title bar, the scrolling list and the menu buttons. No behaviour is
 * attached here, and the list container stays empty until LoginScreen adds rows.
 */
#include "tessel/screens/LoginScreenBase.h"

#include "toolkit/Props.h"

namespace tavio {

// Both bars sit in top_menu and LoginScreen::set_isEdit() swaps them. The edit bar's visibility is
// also what get_isEdit() reads, so hidden() makes the screen start outside edit mode. The empty
// widget of width REST takes up the spare room, which parts cancel from edit and erase.
LoginScreenBase::LoginScreenBase(Stage& stage)
    : Screen(stage)
{
    using namespace props;
    constexpr auto ICON_BUTTON = "Default,TitleBar,TitleBar-Icon";
    // clang-format off
    configure(*this, {
        child(top_menu, "TitleBar,TitleBar-Header", {
            child(loginTitle_menu, "TitleBar,TitleBar-Sub", {align(LEFT, MIDDLE),
                child(logo, "TitleBar-Icon", {src("ic_launcher_app_icon.png")}),
                child<DText>("Default,TitleBar,TitleBar-Title", {text("Tavio")}),
                child<DText>("Default,TitleBar,TitleBar-Caption", {text(TAVIO_VERSION)}),
            }),
            child(serverEdit_menu, "TitleBar,TitleBar-Sub", {hidden(), gap(18),
                child(cancelEdit_btn, ICON_BUTTON, {icon("ic_action_cancel.png")}),
                child<Widget>({w(REST)}),
                child(serverEdit_btn, ICON_BUTTON, {icon("ic_action_edit.png")}),
                child(serverErase_btn, ICON_BUTTON, {icon("ic_action_discard.png")}),
            }),
        }),
        child(content_box, "Server-List-Container", {h(REST),
            child<HBox>("Server-List-Header", {
                child(serverList_label, "Bold,H3,Server-Header", {localeId("UI_TXT_SERVERS"), padding(6, 0)}),
            }),
            child(serverList, "BlackScreen", {h(REST),
                child(serverList_container, "Server-List"),
            }),
        }),
        child(bottom_menu, {size(100_pct, 96),
            child(addServer_btn, "Default,Login-Menu-Button", {localeId("UI_BTN_ADD_SERVER")}),
            child(settings_btn, "Default,Login-Menu-Button", {localeId("UI_BTN_SETTINGS")}),
        }),
    });
    // clang-format on
}

} // namespace tavio
