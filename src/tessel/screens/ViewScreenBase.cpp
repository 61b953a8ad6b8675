/*
 * Builds the camera screen: a header with title and menu, the grid with its archive and PTZ
 * controls over it, and a row of two mode tabs. It also works out how much width the header leaves
 * for the title, from the same spacing constants that lay the header out. Both menus are placed in
 * the tree, and the derived screen shows the one that suits the orientation.
 */
#include "tessel/screens/ViewScreenBase.h"

#include "toolkit/Props.h"

namespace tavio {

using namespace props;

namespace {

constexpr double TITLE_SPACING = 5;
constexpr double MENU_MARGIN = 16;
constexpr double TITLE_TO_MENU = 8;

// A toggle holds its content separately for each state, so the label goes to every state in its
// order. The key is captured by value, so the setting doesn't depend on this call's arguments.
// Half the width each lets the two tabs fill the row.
Setting<Widget> modeTab(Field<DToggle>& field, const QString& key, const QString& picture)
{
    const auto label = [key](DToggle& tab) {
        for (const QString& state : tab.order)
            tab.states(state).set_localeId(key);
    };
    return child(field, {size(50_pct, 100_pct), label, icon(picture), iconSize(32)});
}

} // namespace

ViewScreenBase::ViewScreenBase(Stage& stage)
    : CameraScreen(stage)
{
    constexpr auto ICON_BUTTON = "Default,TitleBar,TitleBar-Icon";
    // clang-format off
    configure(*this, {
        child(viewTopMenu, "TitleBar,TitleBar-Header", {
            child(topMenuContainer, "TitleBar,TitleBar-Sub", {align(ANCHORED, MIDDLE),
                child<HBox>({left(0), gap(TITLE_SPACING), padding(TITLE_SPACING),
                    child(back_btn, "Default,TitleBar", {text("<")}),
                    child(logo, "TitleBar-Icon", {src("ic_launcher_app_icon.png")}),
                    child(viewServerTitle_txt, "Default,TopMenuHeader", {oneLine()}),
                }),
                child(viewMenu, {right(MENU_MARGIN), gap(18),
                    child(dateTimeDisplay, "Default,View"),
                    child(viewLandscapeMenu, {gap(18),
                        child(camera_btn, ICON_BUTTON, {icon("ic_action_select_camera.png")}),
                        child(view_btn, ICON_BUTTON, {icon("ic_action_view_1.png")}),
                        child(snapshot_btn, ICON_BUTTON, {icon("ic_action_snapshot.png")}),
                    }),
                    child(viewPortraitMenu, {
                        child(dropdown_btn, ICON_BUTTON, {icon("ic_action_overflow.png")}),
                    }),
                }),
            }),
        }),
        child(viewContent, {size(100_pct, REST),
            child(cameraGrid, "Default,View"),
            archiveOverlay<DButton>(child(archiveControl, "Default,View")),
            ptzPad(),
        }),
        child<HBox>({size(100_pct, 48),
            modeTab(liveView_btn, "UI_TXT_LIVE", "ic_tab_live.png"),
            modeTab(archiveView_btn, "UI_TXT_ARCHIVE", "ic_tab_archive.png"),
        }),
    });
    // clang-format on
}

double ViewScreenBase::titleRoom() const
{
    const auto widthOf = [this](const Widget& widget) { return widget.sizeIn(get_size()).width(); };
    // The three spacings are the left padding and the gaps on either side of the logo. With a
    // width of 400, a back button of 40, a logo of 32 and a menu of 120, this leaves 400 - 87 -
    // 144 = 169. On a very narrow screen it can be negative, and trimTitle then shows just "...".
    return get_width() - (3 * TITLE_SPACING + widthOf(*back_btn) + widthOf(*logo))
           - (TITLE_TO_MENU + widthOf(*viewMenu) + MENU_MARGIN);
}

} // namespace tavio
