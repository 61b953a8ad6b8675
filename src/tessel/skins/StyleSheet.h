#pragma once

#include "toolkit/Theme.h"

namespace tavio {

/// The height of a screen's title bar, in units.
inline constexpr double TITLE_BAR_HEIGHT = 44;

/// Gives every kind of widget its named styles.
void registerStyles(Theme& theme);

void registerSkins(Theme& theme);

} // namespace tavio
