/*
 * Declares three functions that each set a scene on a stage.
 */
#pragma once

#include "demo_server/scenes/Stage.h"

namespace tavio::demo {

void setLobby(Stage& stage);
void setWarehouse(Stage& stage);
void setOffice(Stage& stage);

} // namespace tavio::demo
