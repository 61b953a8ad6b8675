/*
 * Keeps placeholder, skin and text colour in step with the focus: setters and focus changes store
 * their value, then have the whole look worked out again from the stored state.
 */
#include "tessel/controls/DInputText.h"

namespace tavio {

DInputText::DInputText(Stage& stage)
    : InputText(stage)
    , Localised(this)
{
}

void DInputText::set_shadow(const QString& shadow)
{
    _shadow = shadow;
    updateFocusState();
}

void DInputText::set_shadowColor(QRgb color)
{
    _shadowColor = color;
    updateFocusState();
}

void DInputText::set_color(QRgb color)
{
    _color = color;
    applyFormat(get_format());
}

void DInputText::applyFormat(const TextFormat& format)
{
    // Only the colour of the copy is replaced, so a format applied later cannot undo set_color().
    TextFormat typed = format;
    typed.color = _color;
    InputText::applyFormat(typed);
}

void DInputText::onFocusChange(bool hasFocus)
{
    _focusState = hasFocus ? DInputTextFocusState::FOCUSED : DInputTextFocusState::NOT_FOCUSED;
    updateFocusState();
}

void DInputText::updateFocusState()
{
    const bool hasFocus = _focusState == DInputTextFocusState::FOCUSED;
    showPlaceholder(hasFocus ? QString() : _shadow, _shadowColor);
    if (const auto& skinName = hasFocus ? focusSkinName : unfocusSkinName)
        set_skinName(*skinName);
}

} // namespace tavio
