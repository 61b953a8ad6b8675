/*
 * Registers the app's skins with a theme, each under the name by which it is known there. Small
 * helpers build the skins that need several fields set, and the others are constructed in place.
 * Names that end in Hovered or Pressed are separate entries beside their plain one, so a change of
 * colour has to be made in each.
 */
#include "tessel/skins/Palette.h"
#include "tessel/skins/Skins.h"
#include "tessel/skins/StyleSheet.h"

namespace tavio {

using namespace palette;

namespace {

/// A band of a fixed height over a body that fills the rest.
HSkin bands(QRgb band, int bandHeight, QRgb body)
{
    HSkin skin;
    skin.colour = {band, body};
    // The band has its height as a minimum and no share of the rest, while the body has no minimum
    // and takes all of the rest. With a band of 2, a widget 40 high splits into 2 and 38.
    skin.min = {bandHeight, 0};
    skin.ratio = {0, 100};
    return skin;
}

BasketSkin underline(QRgb colour)
{
    BasketSkin skin;
    skin.thickness = 2;
    skin.colour = colour;
    return skin;
}

HeaderSkin header(QRgb top, QRgb bottom)
{
    HeaderSkin skin;
    skin.gradientTop = top;
    skin.gradientBottom = bottom;
    return skin;
}

} // namespace

// Insets are left, top, right, bottom.
void registerSkins(Theme& theme)
{
    // The model comes by value and is moved on, so each name gets a skin of its own, even where
    // two look alike.
    const auto skin = [&theme](const char* name, auto model) { theme.defineSkin(name, std::move(model)); };

    // clang-format off
    skin("loginButton",          bands(0x666666, 2, BUTTON));
    skin("loginButtonHovered",   bands(0x666666, 2, ACCENT));
    skin("loginButtonPressed",   bands(0x666666, 2, PRESSED));
    skin("button",               PlainFill(BUTTON));
    skin("buttonNone",           NoPaint());
    skin("buttonHovered",        PlainFill(ACCENT));
    skin("buttonPressed",        PlainFill(PRESSED));
    // This name differs from the one above only in its capital letter, and both are registered, so
    // their colours have to be kept in step by hand.
    skin("Button",               PlainFill(BUTTON));
    skin("ButtonHovered",        PlainFill(ACCENT));
    skin("ButtonPressed",        PlainFill(PRESSED));
    skin("Title",                PlainFill(BLACK, 0));
    skin("TitleHovered",         PlainFill(ACCENT, 0.5));
    skin("TitlePressed",         PlainFill(PRESSED, 0.2));
    skin("EditButton",           PlainFill(EDIT));
    skin("EditButtonHovered",    PlainFill(ACCENT));
    skin("EditButtonPressed",    PlainFill(PRESSED));
    skin("Clear",                PlainFill(BLACK, 0));
    skin("Overlay",              PlainFill(BLACK, 0.6));
    skin("MainBackground",       PlainFill(BLACK));
    skin("DarkBackground",       PlainFill(PANEL));
    skin("DateButton",           PlainFill(BLACK, 0));
    skin("DateButtonHovered",    PlainFill(ACCENT, 0.5));
    skin("DateButtonPressed",    PlainFill(PRESSED, 0.2));
    skin("DefaultInput",         underline(QUIET_LINE));
    skin("FocusedInput",         underline(ACCENT));
    skin("TitleBar",             header(0x2C87B4, 0x002E36));
    skin("archivebutton",        PlainFill(BLACK, 0));
    skin("archivebuttonHovered", PlainFill(ACCENT));
    skin("archivebuttonPressed", PlainFill(PRESSED));
    skin("switch",               PlainFill(QUIET_LINE, 0.3));
    skin("switchSliderOff",      PlainFill(QUIET_LINE, 1, {1, 1, 1, 1}, 5));
    skin("switchSliderOn",       PlainFill(0x0099CC, 1, {1, 1, 1, 1}, 5));
    skin("switchSliderDayNight", Gradient({.colors = {0xAAAAAA, PANEL}, .direction = Qt::Horizontal, .inset = 2,
                                           .border = 1, .borderColor = PANEL, .corners = 20}));
    // Each colour has one stop, on a scale from 0 to 255, so 127 puts the second colour about
    // halfway.
    skin("progress",             Gradient({.colors = {0x9C9E9C, 0x737573, 0x5A5D5A, 0x737173},
                                           .stops = {0, 127, 190, 255}, .corners = 15}));
    skin("progressBar",          PlainFill(0xFFFF00, 0.7, {}, 15));
    skin("popup",                PlainFill(BLACK, 0.8));
    // The insets keep this rule 10 clear of the left and right edges, while hr100 runs the full
    // width.
    skin("hr",                   PlainFill(RULE, 1, {10, 0, 10, 0}));
    skin("hr100",                PlainFill(RULE));
    skin("fullhr",               bands(0x47728B, 1, 0x174C53));
    // Insets of 15 at top and bottom shorten the rule: in a bar 48 high it is 18 high.
    skin("vr",                   PlainFill(0x5C9AB5, 1, {0, 15, 0, 15}));
    skin("optionsBg",            PlainFill(0x444444));
    skin("tab",                  PlainFill(PANEL));
    // The inset at the bottom leaves the first colour visible as a strip of 6 below the second.
    // The tabBottom skins have the inset at the top, so their strip lies along the upper edge.
    skin("tabActive",            Layered(ACCENT, PANEL, {0, 0, 0, 6}));
    skin("tabPressed",           Layered(ACCENT, 0x33819D, {0, 0, 0, 6}));
    skin("tabBottomActive",      Layered(ACCENT, PANEL, {0, 6, 0, 0}));
    skin("tabBottomPressed",     Layered(ACCENT, 0x33819D, {0, 6, 0, 0}));
    skin("Black1",               PlainFill(DARK));
    skin("BlackGradient1",       Gradient({.colors = {BLACK, 0x2B3034}}));
    skin("BlueGradient1",        Gradient({.colors = {0x3277B3, 0x244D70}}));
    skin("BlackBlueStripe",      Layered(ACCENT, BLACK, {0, 0, 0, 3}));
    skin("BlackGreyStripe",      Layered(0x464646, BLACK, {0, 0, 0, 3}));
    // clang-format on
}

} // namespace tavio
