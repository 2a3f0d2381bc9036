#pragma once

#include <QRgb>

// The colours of the program's dark look. Every bitmap takes its colours from here, so the
// look changes in one place.

/// Window background; also the background every bitmap is filled with first.
inline constexpr QRgb kSurface = qRgb(0x1E, 0x21, 0x28);
/// Face of a button at rest.
inline constexpr QRgb kRaisedSurface = qRgb(0x2A, 0x2F, 0x3A);
/// Face of a button under the mouse.
inline constexpr QRgb kHoverSurface = qRgb(0x34, 0x3B, 0x48);
/// Face of a pressed control, for the controls the window draws itself.
inline constexpr QRgb kPressedSurface = qRgb(0x20, 0x24, 0x2C);
/// Face of a disabled button: a step darker than at rest, still apart from the window.
inline constexpr QRgb kDisabledSurface = qRgb(0x25, 0x29, 0x32);
/// Outline of a button.
inline constexpr QRgb kBorder = qRgb(0x3C, 0x43, 0x50);
/// Outline of a disabled button.
inline constexpr QRgb kDisabledBorder = qRgb(0x33, 0x39, 0x44);
/// Text and icons.
inline constexpr QRgb kText = qRgb(0xE6, 0xE9, 0xEF);
/// Text and icons of disabled controls.
inline constexpr QRgb kDimmedText = qRgb(0x6B, 0x72, 0x80);
/// The main action and progress; also the outline of a button under the mouse.
inline constexpr QRgb kAccent = qRgb(0x3B, 0x82, 0xF6);
/// The accent-filled button under the mouse.
inline constexpr QRgb kAccentHover = qRgb(0x60, 0xA5, 0xFA);
/// Icons and labels drawn on the accent colour.
inline constexpr QRgb kOnAccent = qRgb(0xFF, 0xFF, 0xFF);
/// Pause.
inline constexpr QRgb kAmber = qRgb(0xF5, 0x9E, 0x0B);
/// Stop and errors.
inline constexpr QRgb kRed = qRgb(0xEF, 0x44, 0x44);
