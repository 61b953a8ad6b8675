/*
 * Builds small functions that each change one aspect of a widget when they are later run on it.
 * They hold their arguments by value, so a setting can outlive the call that made it and be run on
 * many widgets. Most pass a value to a setter. The fill and format words instead read the present
 * skin or format, change one field and set the result, so several of them add up on the same
 * widget.
 */
#include "toolkit/Props.h"

namespace tavio::props {

namespace {

// Gives a new fill that differs from the old one in one property. The old skin is left untouched,
// because other holders of the shared pointer would change with it. A null skin, or one of another
// kind, gives a default PlainFill to start from. Value is deduced apart from Property, so it only
// has to be assignable to it.
template <typename Property, typename Value>
std::shared_ptr<Skin> withFill(const std::shared_ptr<Skin>& skin, Property PlainFill::*property,
                               const Value& value)
{
    const auto* before = dynamic_cast<const PlainFill*>(skin.get());
    auto changed = std::make_shared<PlainFill>(before ? *before : PlainFill());
    (*changed).*property = value;
    return changed;
}

template <typename Property, typename Value>
Setting<Widget> changeFill(Property PlainFill::*property, Value value)
{
    // The skin is read when the setting runs, not when it is made, which lets one fill word build
    // on the one before.
    return [=](Widget& widget) { widget.set_skin(withFill(widget.get_skin(), property, value)); };
}

// Changes one field of the format and keeps the others. The capture copies the value although it
// comes by reference, so a temporary may be passed.
template <typename Property>
Setting<Text> changeFormat(Property TextFormat::*property, const Property& value)
{
    return [=](Text& widget) {
        TextFormat format = widget.get_format();
        format.*property = value;
        widget.set_format(format);
    };
}

} // namespace

Setting<Widget> id(const QString& id)
{
    return [=](Widget& widget) { widget.set_id(id); };
}

Setting<Widget> name(const QString& name)
{
    return [=](Widget& widget) { widget.set_name(name); };
}

Setting<Widget> w(Length width)
{
    return [=](Widget& widget) { widget.set_width(width); };
}

Setting<Widget> h(Length height)
{
    return [=](Widget& widget) { widget.set_height(height); };
}

Setting<Widget> size(Length width, Length height)
{
    // The braces don't tell the compiler the kind of widget, so it is named.
    return all<Widget>({w(width), h(height)});
}

Setting<Widget> fullSize()
{
    // The percentages are of the room, not of the content.
    return size(100_pct, 100_pct);
}

Setting<Widget> maxW(Length width)
{
    return [=](Widget& widget) { widget.set_maxWidth(width); };
}

Setting<Widget> maxH(Length height)
{
    return [=](Widget& widget) { widget.set_maxHeight(height); };
}

Setting<Widget> left(Length distance)
{
    return [=](Widget& widget) { widget.set_left(distance); };
}

Setting<Widget> top(Length distance)
{
    return [=](Widget& widget) { widget.set_top(distance); };
}

Setting<Widget> right(Length distance)
{
    return [=](Widget& widget) { widget.set_right(distance); };
}

Setting<Widget> bottom(Length distance)
{
    return [=](Widget& widget) { widget.set_bottom(distance); };
}

Setting<Widget> overlay()
{
    return [](Widget& widget) { widget.set_isOverlay(true); };
}

Setting<Widget> padding(double all)
{
    return padding(all, all);
}

Setting<Widget> padding(double leftAndRight, double topAndBottom)
{
    return [=](Widget& widget) {
        widget.set_padding({leftAndRight, topAndBottom, leftAndRight, topAndBottom});
    };
}

Setting<Widget> paddingTopAndBottom(double padding)
{
    return [=](Widget& widget) {
        // The sides are read when the setting runs, so this belongs after padding(): padding(8)
        // and then paddingTopAndBottom(2) give 8 at the sides and 2 above and below. The other way
        // round, 8 is left everywhere.
        widget.set_padding({widget.get_padding().left(), padding, widget.get_padding().right(), padding});
    };
}

Setting<Widget> hidden()
{
    return [](Widget& widget) { widget.set_visible(false); };
}

Setting<Widget> transparent()
{
    // Changes the opacity alone. The visible flag, which hidden() clears, stays as it was.
    return [](Widget& widget) { widget.setOpacity(0); };
}

Setting<Widget> noInput()
{
    return [](Widget& widget) { widget.set_takesInput(false); };
}

Setting<Widget> skin(const QString& name)
{
    return [=](Widget& widget) { widget.set_skinName(name); };
}

Setting<Widget> fill(QRgb color)
{
    // An alpha, inset or corners set earlier on a plain fill are kept.
    return changeFill(&PlainFill::color, color);
}

Setting<Widget> fill(QRgb color, double alpha)
{
    // The second setting copies the fill that the first one made, so the skin ends up with both
    // values.
    return all<Widget>({fill(color), fillAlpha(alpha)});
}

Setting<Widget> fillAlpha(double alpha)
{
    return changeFill(&PlainFill::alpha, alpha);
}

Setting<Widget> fillInset(double inset)
{
    return changeFill(&PlainFill::inset, QMarginsF(inset, inset, inset, inset));
}

Setting<Widget> fillCorners(double corners)
{
    return changeFill(&PlainFill::corners, corners);
}

Setting<Box> align(Align horizontal, Align vertical)
{
    return [=](Box& box) {
        box.set_align(Qt::Horizontal, horizontal);
        box.set_align(Qt::Vertical, vertical);
    };
}

Setting<Box> alignMiddle()
{
    // The horizontal alignment stays as it was.
    return [](Box& box) { box.set_align(Qt::Vertical, MIDDLE); };
}

Setting<Box> gap(double gap)
{
    return [=](Box& box) { box.set_gap(gap); };
}

Setting<Box> equalChildren()
{
    return [](Box& box) { box.set_equalChildren(true); };
}

Setting<Text> text(const QString& text)
{
    return [=](Text& widget) { widget.set_text(text); };
}

Setting<Text> face(const QString& fontPath)
{
    return changeFormat(&TextFormat::face, fontPath);
}

Setting<Text> fontSize(int size)
{
    return changeFormat(&TextFormat::size, size);
}

Setting<Text> colour(QRgb color)
{
    return changeFormat(&TextFormat::color, color);
}

Setting<Text> wraps()
{
    // A label that wraps takes more height when it is narrow, instead of ending its lines in an
    // ellipsis.
    return changeFormat(&TextFormat::wraps, true);
}

Setting<Text> oneLine()
{
    // A label then joins its lines with spaces, so a text of two lines "a" and "b" is shown as "a
    // b".
    return changeFormat(&TextFormat::isMultiline, false);
}

Setting<Bitmap> src(const QString& path)
{
    return [=](Bitmap& bitmap) { bitmap.set_src(path); };
}

Setting<Button> hovered(const QString& skinName)
{
    return [=](Button& button) { button.set_skinHoveredName(skinName); };
}

Setting<Button> pressed(const QString& skinName)
{
    return [=](Button& button) { button.set_skinPressedName(skinName); };
}

Setting<Button> pressedFill(QRgb color)
{
    // Builds on the button's pressed skin, not on the skin that fill() and fillCorners() change,
    // so corners set there don't carry over. If the pressed skin is no plain fill, all but the
    // colour takes the defaults of PlainFill.
    return
        [=](Button& button) { button.skinPressed = withFill(button.skinPressed, &PlainFill::color, color); };
}

Setting<Button> labelHidden()
{
    return [](Button& button) { button.set_labelHidden(true); };
}

Setting<Button> icon(const QString& path)
{
    return [=](Button& button) { button.get_ico().set_src(path); };
}

Setting<Button> iconSize(double size)
{
    // The parameter hides the function of the same name, hence the namespace.
    return [=](Button& button) { props::size(size, size)(button.get_ico()); };
}

Setting<Button> iconAfterLabel()
{
    return [](Button& button) { button.set_icoBeforeLabel(false); };
}

Setting<Button> apart(bool apart)
{
    return [=](Button& button) { button.set_apart(apart); };
}

Setting<StateButton> stateSkin(const QString& state, const QString& skinName)
{
    return [=](StateButton& button) { button.states(state).set_skinName(skinName); };
}

Setting<StateButton> stateIcon(const QString& state, const QString& path)
{
    return [=](StateButton& button) { button.states(state).get_ico().set_src(path); };
}

Setting<StateButton> stateIconSize(const QString& state, double width, double height)
{
    // Makes a size setting and runs it at once on the icon of that state, not on the button.
    return [=](StateButton& button) { size(width, height)(button.states(state).get_ico()); };
}

Setting<StateButton> noStateIcon(const QString& state)
{
    return [=](StateButton& button) { button.states(state).set_ico(nullptr); };
}

Setting<Toggle> selected(bool selected)
{
    return [=](Toggle& toggle) { toggle.set_selected(selected); };
}

Setting<Radio> radioGroup(const QString& name)
{
    // Setting the name announces nothing by itself. Radio::updateState() tells the group of a
    // selection only if the name is already there, so name the group before selecting.
    return [=](Radio& radio) { radio.groupName = name; };
}

} // namespace tavio::props
