#pragma once

#include "toolkit/Bitmap.h"
#include "toolkit/Text.h"

namespace tavio {

/// A label with an icon beside it, and a skin and an icon for each of its normal, hovered and pressed looks.
/// A look that has none of its own shows the normal one.
class Button : public Text {
public:
    explicit Button(Stage& stage);

    void set_text(const QString& text) override;

    /// Leaves only the icon.
    void set_labelHidden(bool hidden);

    void set_skinHoveredName(const QString& name);
    void set_skinPressedName(const QString& name);

    /// The getters make the icon at its first use. The setters free the one that it replaces, and take null.
    Bitmap& get_ico() { return iconIn(_ico); }
    Bitmap& get_icoHovered() { return iconIn(_icoHovered); }
    Bitmap& get_icoPressed() { return iconIn(_icoPressed); }
    void set_ico(std::unique_ptr<Bitmap> icon) { replaceIcon(_ico, std::move(icon)); }
    void set_icoHovered(std::unique_ptr<Bitmap> icon) { replaceIcon(_icoHovered, std::move(icon)); }
    void set_icoPressed(std::unique_ptr<Bitmap> icon) { replaceIcon(_icoPressed, std::move(icon)); }

    void set_icoBeforeLabel(bool before);

    /// True from the press until the pointer comes up, leaves the button or is taken from it.
    bool get_pressed() const { return _pressed; }
    bool get_hovered() const { return _hovered; }

    Qt::CursorShape cursorShape() const override { return Qt::PointingHandCursor; }

    std::shared_ptr<Skin> skinHovered;
    std::shared_ptr<Skin> skinPressed;

    /// Each follows its change of look. Every press is followed by a release, however it ends.
    Signal<> onPress;
    Signal<> onRelease;
    Signal<> onHover;
    Signal<> onHout;

protected:
    void handlePointer(const PointerEvent& event) override;
    bool isSolid() const override { return true; }
    const Skin* currentSkin() const override;

    virtual std::unique_ptr<Bitmap> makeIcon() const;

    /// Adds a hidden icon on the icons' side of the label.
    Bitmap& _addIco(std::unique_ptr<Bitmap> icon);

    /// Makes one of the button's icons the normal one, and frees none.
    void useIcon(Bitmap& icon);

    /// Frees one of the button's icons, whether it is in use or not.
    void freeIcon(Bitmap& icon);

private:
    Bitmap& iconIn(Bitmap*& place);
    void replaceIcon(Bitmap*& place, std::unique_ptr<Bitmap> icon);
    void changeLook(bool& flag, bool value, const Signal<>& signal);
    void _switchIco();

    Bitmap* _ico = nullptr;
    Bitmap* _icoHovered = nullptr;
    Bitmap* _icoPressed = nullptr;
    bool _icoBeforeLabel = true;
    bool _labelHidden = false;
    bool _pressed = false;
    bool _hovered = false;
};

} // namespace tavio
