#pragma once

#include "core/LanguageManager.h"
#include "support/StageFixture.h"
#include "tessel/skins/StyleSheet.h"

namespace tavio {

/// An empty window with the app's styles, skins and English texts.
class ControlFixture : public StageFixture {
protected:
    ControlFixture()
    {
        languages.initializeDefault();
        registerStyles(stage.theme);
        registerSkins(stage.theme);
    }

    LanguageManager languages;
};

} // namespace tavio
