#pragma once

#include "tessel/controls/DButton.h"
#include "tessel/controls/Window.h"
#include "toolkit/Props.h"

namespace tavio {

class Mediator;

/// A window over the whole screen, dimming it, that closes through the shell's pop-up stack.
class Popup : public Window {
protected:
    Popup(Stage& stage, Mediator& mediator);

    /// Frees this pop-up, which is the topmost while it takes input.
    void close();

    Mediator& mediator;
};

/// The pieces that every pop-up is made of: a panel with a title, a body and a row of buttons.
namespace props {

inline constexpr const char* PANEL_STYLE = "Pop-Up-Content";
inline constexpr double TITLE_HEIGHT = 68;
inline constexpr double ROW_HEIGHT = 48;
inline constexpr double LIST_HEIGHT = 243;
inline constexpr double LIST_PANEL_HEIGHT = TITLE_HEIGHT + LIST_HEIGHT + ROW_HEIGHT;
inline constexpr double TEXT_MARGIN = 23;

/// A panel is never larger than the screen.
Setting<Widget> panelSize(Length height);

Setting<Text> title();

/// A full-width row of a list.
Setting<Button> row();

/// A row with its text at the left and its mark at the right.
Setting<Radio> radioRow(const QString& label, const QString& group, bool isSelected);

Setting<Widget> buttonRow(Field<DButton>& button, const QString& key);
Setting<Widget> buttonRow(Field<DButton>& first, const QString& firstKey, Field<DButton>& second,
                          const QString& secondKey);

} // namespace props

} // namespace tavio
