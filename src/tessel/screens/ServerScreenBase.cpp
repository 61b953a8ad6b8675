#include "tessel/screens/ServerScreenBase.h"

#include "toolkit/Props.h"

namespace tavio {

ServerScreenBase::ServerScreenBase(Stage& stage)
    : Screen(stage)
{
    using namespace props;
    // clang-format off
    configure(*this, {
        child(top_menu, "Server-Header", {
            child(cancel_btn, "Default,ServerBar", {icon("ic_action_cancel.png"), localeId("UI_BTN_CANCEL")}),
            child(done_btn, "Default,ServerBar", {icon("ic_action_accept.png"), localeId("UI_BTN_DONE")}),
            child<Widget>("VR", {overlay(), left(50_pct), noInput()}),
        }),
        child<Widget>("FullHR"),
        child(form_scroll, "BlackScreen", {h(REST),
            child(settingContainer, {w(100_pct), align(LEFT, TOP), padding(16, 12), gap(16),
                child(serverName_txt, "Default,Settings", {localeId("UI_TXT_NAME")}),
                child(serverHost_txt, "Default,Settings", {localeId("UI_TXT_HOST")}),
                child(serverPort_txt, "Default,Settings", {localeId("UI_TXT_PORT")}),
                child(username_txt, "Default,Settings", {localeId("UI_TXT_USERNAME")}),
                child(password_txt, "Default,Settings,Password", {localeId("UI_TXT_PASSWORD")}),
                child(startupServer_cb, "Default,Settings", {maxW(100_pct), h(44), gap(8)}),
            }),
        }),
    });
    // clang-format on
}

} // namespace tavio
