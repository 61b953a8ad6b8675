/*
 * Builds the widget tree of the server form: a header with Cancel and Done, a rule, then a column
 * of five inputs and a checkbox. Each named field is placed in the tree here, and the derived
 * screen adds the listeners later, in initialize.
 */
#include "tessel/screens/ServerScreenBase.h"

#include "toolkit/Props.h"

namespace tavio {

// The divider lies over the header and takes no input, so it doesn't catch taps meant for the
// buttons. The checkbox gets no text here, because ServerScreen::initialize registers its locale
// id.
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
        // The rows close up on a low screen, so that the whole form is always in view.
        child<Widget>({size(100_pct, REST),
            child(settingContainer, {fullSize(), maxH(360), align(LEFT, TOP), padding(16, 6), gap(8),
                                     equalChildren(),
                child(serverName_txt, "Default,Settings", {localeId("UI_TXT_NAME")}),
                child(serverHost_txt, "Default,Settings", {localeId("UI_TXT_HOST")}),
                child(serverPort_txt, "Default,Settings", {localeId("UI_TXT_PORT")}),
                child(username_txt, "Default,Settings", {localeId("UI_TXT_USERNAME")}),
                child(password_txt, "Default,Settings,Password", {localeId("UI_TXT_PASSWORD")}),
                child(startupServer_cb, "Default,Settings", {maxW(100_pct), gap(8)}),
            }),
        }),
    });
    // clang-format on
}

} // namespace tavio
