/*
 * Keeps a button's label, icons and skin in step with the pointer. handlePointer turns events into
 * the hovered and pressed flags through changeLook, which picks the icon, asks for a repaint and
 * then signals. The icons are children that start hidden, and _switchIco shows the one for the
 * present look; currentSkin chooses the skin by the same flags.
 */
#include "toolkit/Button.h"

#include "toolkit/Factory.h"

namespace tavio {

Button::Button(Stage& stage)
    : Text(stage)
{
    set_padding({2, 2, 2, 2});
    set_gap(5);
    set_align(Qt::Horizontal, Align::CENTER);
    set_align(Qt::Vertical, Align::CENTER);
    set_childInputEnabled(false);
    get_label().set_visible(false);
}

void Button::set_text(const QString& text)
{
    Text::set_text(text);
    // Whether the label shows depends on its text too, so it is settled anew.
    set_labelHidden(_labelHidden);
}

void Button::set_labelHidden(bool hidden)
{
    _labelHidden = hidden;
    // An empty label would still push the icon aside by a gap.
    get_label().set_visible(!hidden && !get_text().isEmpty());
}

void Button::set_skinHoveredName(const QString& name)
{
    skinHovered = get_stage().theme.makeSkin(name);
}

void Button::set_skinPressedName(const QString& name)
{
    skinPressed = get_stage().theme.makeSkin(name);
}

void Button::set_icoBeforeLabel(bool before)
{
    _icoBeforeLabel = before;
    moveChild(get_label(), before ? get_children().size() : 0);
}

std::unique_ptr<Bitmap> Button::makeIcon() const
{
    return make<Bitmap>(get_stage());
}

Bitmap& Button::_addIco(std::unique_ptr<Bitmap> icon)
{
    icon->set_visible(false);
    Bitmap& added = addChild(std::move(icon));
    if (_icoBeforeLabel)
        moveChild(added, 0);
    return added;
}

Bitmap& Button::iconIn(Bitmap*& place)
{
    if (!place)
        replaceIcon(place, makeIcon());
    return *place;
}

void Button::replaceIcon(Bitmap*& place, std::unique_ptr<Bitmap> icon)
{
    if (place)
        place->free();
    place = icon ? &_addIco(std::move(icon)) : nullptr;
    _switchIco();
}

void Button::useIcon(Bitmap& icon)
{
    // _switchIco sees only the three current icons, so the one that is replaced has to be hidden
    // here.
    if (Bitmap* before = std::exchange(_ico, &icon); before && before != &icon)
        before->set_visible(false);
    _switchIco();
}

void Button::freeIcon(Bitmap& icon)
{
    if (_ico == &icon)
        _ico = nullptr;
    icon.free();
}

void Button::_switchIco()
{
    // Pressed goes before hovered: pressed without an icon of its own, a hovered button shows the
    // normal icon, not the hovered one.
    const Bitmap* own = _pressed ? _icoPressed : _hovered ? _icoHovered : nullptr;
    for (Bitmap* icon : {_ico, _icoHovered, _icoPressed}) {
        if (icon)
            icon->set_visible(icon == (own ? own : _ico));
    }
}

const Skin* Button::currentSkin() const
{
    const Skin* own = _pressed ? skinPressed.get() : _hovered ? skinHovered.get() : nullptr;
    return own ? own : Text::currentSkin();
}

void Button::changeLook(bool& flag, bool value, const Signal<>& signal)
{
    // A flag that already has the value sends no signal, so an UP after an OUT causes no second
    // release.
    if (std::exchange(flag, value) == value)
        return;
    _switchIco();
    update();
    signal.dispatch();
}

void Button::handlePointer(const PointerEvent& event)
{
    using enum PointerEvent::Type;
    if (event.type == OVER)
        changeLook(_hovered, true, onHover);
    if (event.type == OUT)
        changeLook(_hovered, false, onHout);
    if (event.type == DOWN)
        changeLook(_pressed, true, onPress);
    // OUT ends both looks, so leaving a pressed button signals onHout and then onRelease.
    if (event.type == UP || event.type == OUT || event.type == CANCEL)
        changeLook(_pressed, false, onRelease);
}

} // namespace tavio
