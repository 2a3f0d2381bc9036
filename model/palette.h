#pragma once

#include <cstdint>

/// A colour as 0xRRGGBB.
using Rgb = uint32_t;

// The colours of the program's dark look: the bitmaps painted at build time, the window's
// style sheet and the skin's drawing take them from here, so the look changes in one place.

/// Window background; also the background every bitmap is filled with first.
inline constexpr Rgb kSurface = 0x1E2128;
/// The title bar and the sunken backdrops.
inline constexpr Rgb kDeepSurface = 0x16191F;
/// Lists and trees.
inline constexpr Rgb kListSurface = 0x181B21;
/// Every other row of a list.
inline constexpr Rgb kAlternateListSurface = 0x1C2027;
/// Face of a button at rest; also boxes, headers and menus.
inline constexpr Rgb kRaisedSurface = 0x2A2F3A;
/// Face of a button under the mouse.
inline constexpr Rgb kHoverSurface = 0x343B48;
/// Face of a pressed control, for the controls the window draws itself.
inline constexpr Rgb kPressedSurface = 0x20242C;
/// Face of a disabled button: a step darker than at rest, still apart from the window.
inline constexpr Rgb kDisabledSurface = 0x252932;
/// Face of a disabled box.
inline constexpr Rgb kDisabledBoxSurface = 0x22262E;
/// The selected rows of a list.
inline constexpr Rgb kSelection = 0x2D4A7A;
/// The preview panel before a picture is shown.
inline constexpr Rgb kVideoBlack = 0x000000;
/// Outline of a button.
inline constexpr Rgb kBorder = 0x3C4350;
/// Outline of a disabled button.
inline constexpr Rgb kDisabledBorder = 0x333944;
/// Text and icons.
inline constexpr Rgb kText = 0xE6E9EF;
/// Captions and the hint line: a step quieter than the text.
inline constexpr Rgb kSecondaryText = 0xAEB4C0;
/// Text and icons of disabled controls.
inline constexpr Rgb kDimmedText = 0x6B7280;
/// The main action and progress; also the outline of a button under the mouse.
inline constexpr Rgb kAccent = 0x3B82F6;
/// The accent-filled button under the mouse.
inline constexpr Rgb kAccentHover = 0x60A5FA;
/// Icons and labels drawn on the accent colour.
inline constexpr Rgb kOnAccent = 0xFFFFFF;
/// Pause.
inline constexpr Rgb kAmber = 0xF59E0B;
/// Stop and errors.
inline constexpr Rgb kRed = 0xEF4444;
