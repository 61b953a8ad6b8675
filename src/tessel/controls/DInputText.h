#pragma once

#include "tessel/controls/Localised.h"
#include "tessel/skins/Palette.h"
#include "toolkit/InputText.h"

#include <optional>

namespace tavio {

enum class DInputTextFocusState { FOCUSED, NOT_FOCUSED };

/// An input field with a localised placeholder, its "shadow", which shows while the field is empty and has no
/// focus.
class DInputText final : public InputText, public Localised {
public:
    explicit DInputText(Stage& stage);

    const QString& get_shadow() const { return _shadow; }
    void set_shadow(const QString& shadow);

    QRgb get_shadowColor() const { return _shadowColor; }
    void set_shadowColor(QRgb color);

    /// The colour of typed text. It holds over the format's.
    QRgb get_color() const { return _color; }
    void set_color(QRgb color);

    DInputTextFocusState get_focusState() const { return _focusState; }

    /// None keeps the skin.
    std::optional<QString> focusSkinName;
    std::optional<QString> unfocusSkinName;

private:
    void onCreate() override { updateFocusState(); }
    void onFocusChange(bool hasFocus) override;
    void applyFormat(const TextFormat& format) override;
    void showLocalised(const QString& text) override { set_shadow(text); }
    void updateFocusState();

    QString _shadow;
    QRgb _shadowColor = 0x666666;
    QRgb _color = palette::TYPED_TEXT;
    DInputTextFocusState _focusState = DInputTextFocusState::NOT_FOCUSED;
};

} // namespace tavio
