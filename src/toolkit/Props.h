#pragma once

#include "toolkit/Box.h"
#include "toolkit/Factory.h"
#include "toolkit/Radio.h"

/// The words in which styles and widget trees are written. Each gives a Setting for the most general kind of
/// widget that it fits, so a word on the wrong kind does not compile.
namespace tavio::props {

inline constexpr Length CONTENT = Length::content();
inline constexpr Length REST = Length::rest();

inline constexpr Align LEFT = Align::START;
inline constexpr Align CENTER = Align::CENTER;
inline constexpr Align RIGHT = Align::END;
inline constexpr Align TOP = Align::START;
inline constexpr Align MIDDLE = Align::CENTER;
inline constexpr Align BOTTOM = Align::END;
inline constexpr Align ANCHORED = Align::NONE;

Setting<Widget> id(const QString& id);
Setting<Widget> name(const QString& name);

Setting<Widget> w(Length width);
Setting<Widget> h(Length height);
Setting<Widget> size(Length width, Length height);
Setting<Widget> fullSize();
Setting<Widget> maxW(Length width);
Setting<Widget> maxH(Length height);
Setting<Widget> left(Length distance);
Setting<Widget> top(Length distance);
Setting<Widget> right(Length distance);
Setting<Widget> bottom(Length distance);
Setting<Widget> overlay();

Setting<Widget> padding(double all);
Setting<Widget> padding(double leftAndRight, double topAndBottom);
Setting<Widget> paddingTopAndBottom(double padding);

Setting<Widget> hidden();
Setting<Widget> transparent();
Setting<Widget> noInput();
Setting<Widget> skin(const QString& name);

/// These change the widget's skin when it is a plain fill, which keeps the rest of it, and else replace it.
Setting<Widget> fill(QRgb color);
Setting<Widget> fill(QRgb color, double alpha);
Setting<Widget> fillAlpha(double alpha);
Setting<Widget> fillInset(double inset);
Setting<Widget> fillCorners(double corners);

Setting<Box> align(Align horizontal, Align vertical);
Setting<Box> alignMiddle();
Setting<Box> gap(double gap);
Setting<Box> equalChildren();

Setting<Text> text(const QString& text);
Setting<Text> face(const QString& fontPath);
Setting<Text> fontSize(int size);
Setting<Text> colour(QRgb color);
Setting<Text> wraps();
Setting<Text> oneLine();

Setting<Bitmap> src(const QString& path);

Setting<Button> hovered(const QString& skinName);
Setting<Button> pressed(const QString& skinName);
Setting<Button> pressedFill(QRgb color);
Setting<Button> labelHidden();
Setting<Button> icon(const QString& path);
Setting<Button> iconSize(double size);
Setting<Button> iconAfterLabel();
Setting<Button> apart(bool apart = true);

Setting<StateButton> stateSkin(const QString& state, const QString& skinName);
Setting<StateButton> stateIcon(const QString& state, const QString& path);
Setting<StateButton> stateIconSize(const QString& state, double width, double height);
Setting<StateButton> noStateIcon(const QString& state);
Setting<Toggle> selected(bool selected);
Setting<Radio> radioGroup(const QString& name);

/// Settings for a piece of a compound widget, such as the thumb of a slider.
template <typename W, typename Piece>
Setting<W> within(Piece& (W::*piece)() const, std::type_identity_t<Settings<Piece>> settings)
{
    return [piece, settings = std::move(settings)](W& widget) { configure((widget.*piece)(), settings); };
}

/// Several settings as one.
template <typename W>
Setting<W> all(Settings<W> settings)
{
    return [settings = std::move(settings)](W& widget) { configure(widget, settings); };
}

} // namespace tavio::props
