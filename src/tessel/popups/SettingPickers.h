#pragma once

#include "core/DateFormat.h"
#include "stream/CameraStreamMode.h"
#include "stream/CameraStreamQuality.h"
#include "tessel/popups/Picker.h"

namespace tavio {

/// The name of the 24-hour or the 12-hour format, the same in every language.
QString timeFormatText(bool time24);

class TimeFormatPicker final : public Picker {
public:
    TimeFormatPicker(Stage& stage, Mediator& mediator);

private:
    void answer() override;
};

class DateFormatPicker final : public Picker {
public:
    DateFormatPicker(Stage& stage, Mediator& mediator, const DateFormat& current);

private:
    void answer() override;
};

// The live and the archive row share the answer signals of the next two. However these pickers close, they
// withdraw the listener that waited for them, or it would catch the other row's answer.

class QualityPicker final : public Picker {
public:
    QualityPicker(Stage& stage, Mediator& mediator, CameraStreamQuality current);

private:
    void answer() override;
    void onFree() override;
};

class FPSLimitPicker final : public Picker {
public:
    FPSLimitPicker(Stage& stage, Mediator& mediator, CameraStreamMode mode);

private:
    void answer() override;
    void onFree() override;
};

} // namespace tavio
