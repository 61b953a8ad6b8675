/*
 * Holds the named widgets of the server form, so that the layout lives in this base and the
 * behaviour in the class derived from it.
 */
#pragma once

#include "tessel/controls/DButton.h"
#include "tessel/controls/DInputText.h"
#include "tessel/screens/Screen.h"

namespace tavio {

class ServerScreenBase : public Screen {
protected:
    explicit ServerScreenBase(Stage& stage);

    Field<HBox> top_menu{"top_menu"};
    Field<DButton> cancel_btn{"cancel_btn"};
    Field<DButton> done_btn{"done_btn"};
    Field<VBox> settingContainer{"settingContainer"};
    Field<DInputText> serverName_txt{"serverName_txt"};
    Field<DInputText> serverHost_txt{"serverHost_txt"};
    Field<DInputText> serverPort_txt{"serverPort_txt"};
    Field<DInputText> username_txt{"username_txt"};
    Field<DInputText> password_txt{"password_txt"};
    // Its state travels with the texts, as isStartup in the ServerInfo.
    Field<Checkbox> startupServer_cb{"startupServer_cb"};
};

} // namespace tavio
