#pragma once

#include "base/Signal.h"
#include "core/DateFormat.h"
#include "stream/CameraStreamQuality.h"

#include <QString>

namespace tavio {

struct SettingContext {
    // The pickers' answers.
    Signal<double> onFPSLimitSelect;
    Signal<CameraStreamQuality> onQualitySelect;
    Signal<DateFormat> onDateFormatSelect;
    Signal<bool> onTime24Select;
    Signal<QString> onLanguageSelect;

    // The settings to apply and to save.
    Signal<double> onLiveFPSLimitSet;
    Signal<double> onArchiveFPSLimitSet;
    Signal<CameraStreamQuality> onLiveQualitySet;
    Signal<CameraStreamQuality> onArchiveQualitySet;
    Signal<DateFormat> onDateFormatSet;
    Signal<bool> onTime24Set;
    Signal<QString> onLanguageSet;

    // Before and after a language is applied.
    Signal<QString> onLocaleChangeRequest;
    Signal<QString> onLocaleChange;
};

} // namespace tavio
