#pragma once

#include "tessel/screens/SettingScreenBase.h"

namespace tavio {

/// Shows the settings, and changes them through the shell's pickers.
class SettingScreen final : public SettingScreenBase {
public:
    explicit SettingScreen(Stage& stage);

private:
    void initialize() override;
    void setupSettingButtons();

    /// The row shows the value that `onSet` carries. A tap forwards the picker's answer to `onSet`.
    template <typename Value>
    void setupPickerRow(SettingItem& row, const Value& current, Signal<Value>& onAnswer, Signal<Value>& onSet,
                        std::function<void()> openPicker);

    void setupPtzRow();
    void onClearDefaultShares();
};

} // namespace tavio
