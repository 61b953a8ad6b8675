#pragma once

#include "toolkit/StateButton.h"

namespace tavio {

/// Selecting a radio clears the others of its group on the stage. A tap never clears one.
class Radio : public Toggle {
public:
    explicit Radio(Stage& stage);

    void updateState() override;

    /// A radio without a group clears no other.
    QString groupName;

protected:
    void handlePointer(const PointerEvent& event) override;

private:
    void onSelected(const Radio& other);
};

/// The first selected radio among a widget's children, or null.
const Radio* selectedRadio(const Widget& parent);

} // namespace tavio
