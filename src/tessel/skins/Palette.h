/*
 * Gives the skins and styles one shared set of colours. The values hold red, green and blue with a
 * zero top byte, so opacity is given separately, as in `fill(BLACK, 0.4)`.
 */
#pragma once

#include <QRgb>

/// The colours that recur.
namespace tavio::palette {

inline constexpr QRgb ACCENT = 0x33B5E5;
inline constexpr QRgb PRESSED = 0x257390;
inline constexpr QRgb BUTTON = 0x212121;
inline constexpr QRgb PANEL = 0x333333;
inline constexpr QRgb WHITE = 0xFFFFFF;
inline constexpr QRgb GREY_TEXT = 0xCCCCCC;
inline constexpr QRgb TYPED_TEXT = 0xFAFAFA;
inline constexpr QRgb BLACK = 0x000000;
inline constexpr QRgb DARK = 0x111111;
inline constexpr QRgb EDIT = 0x083142;
inline constexpr QRgb RULE = 0x282828;
inline constexpr QRgb QUIET_LINE = 0x555555;
inline constexpr QRgb ALERT = 0xE04153;

} // namespace tavio::palette
