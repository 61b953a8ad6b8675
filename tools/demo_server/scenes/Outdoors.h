/*
 * Declares the five outdoor scenes, each a function that fills a given stage.
 */
#pragma once

#include "demo_server/scenes/Stage.h"

namespace tavio::demo {

void setParkingLot(Stage& stage);
void setGate(Stage& stage);
void setHarbour(Stage& stage);
void setTennisCourt(Stage& stage);
void setStation(Stage& stage);

} // namespace tavio::demo
