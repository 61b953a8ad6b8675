#pragma once

#include "tessel/controls/DButton.h"

namespace tavio {

class SettingItemBase : public DButton {
public:
    explicit SettingItemBase(Stage& stage);

    VBox& get_sublabels() const { return *sublabels; }

protected:
    Field<VBox> sublabels{"sublabels"};
    Field<DText> value{"value"};
};

/// A row of the settings screen: a setting's name over its value.
class SettingItem final : public SettingItemBase {
public:
    using SettingItemBase::SettingItemBase;

    QString get_value() const { return value->get_text(); }
    void set_value(const QString& text) { value->set_text(text); }
};

} // namespace tavio
