#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/palette.h"
#include "model/problem.h"
#include "model/ui_model.h"

/// What a skin element is, and so how the skin host draws it and which events it reports.
enum class SkinKind {
  Button,     ///< reports clicks; drawn raised, lighter under the pointer
  Text,       ///< a text the program sets ("hint", "play_time")
  Scrollbar,  ///< a seek bar with a position from 0 to 10000
  Fill,       ///< a bar whose width the program sets ("convertpos")
  Picture,    ///< a flat drawn area (a backdrop, a panel's frame)
  Area,       ///< invisible: only reports the pointer (the window's drag handle)
};

/// Where a text or caption sits in its box.
enum class SkinAlign {
  Default,  ///< as the kind draws it: captions centred, texts at the left
  Left,
  Center,
  Right,
};

/// A small drawing the host puts on a button.
enum class SkinGlyph {
  None,
  Minimise,
  Close,
  Menu,  ///< a small triangle after the caption
};

/// Text size in pixels when the skin gives none.
inline constexpr int kDefaultTextSize = 13;
/// The largest text size a skin may ask for.
inline constexpr int kLargestTextSize = 200;

/// The look of a form or an element, read into typed values: a colour the skin leaves out is
/// the host's to choose for the kind it draws.
struct SkinLook {
  std::optional<Rgb> background;
  std::optional<Rgb> colour;
  std::optional<Rgb> border;
  std::string text;
  SkinAlign align = SkinAlign::Default;
  int size = kDefaultTextSize;
  SkinGlyph glyph = SkinGlyph::None;
  bool visible = true;

  bool operator==(const SkinLook&) const = default;
};

/// One element of a skin form: its unique name, kind, rectangle and look.
struct SkinElementSpec {
  std::string name;
  SkinKind kind = SkinKind::Area;
  Rect bounds;
  SkinLook look;
  int line = 0;  ///< where the element is written in the skin file
};

/// A skinned window: its form name, size, look and elements in drawing order (later ones lie
/// on top).
struct SkinForm {
  std::string name;
  int width = 0;
  int height = 0;
  SkinLook look;
  std::vector<SkinElementSpec> elements;

  /// The element named exactly `name`, or null.
  const SkinElementSpec* find(std::string_view name) const;
};

/// A whole skin file.
struct Skin {
  std::vector<SkinForm> forms;
  /// The form named exactly `name`, or null.
  const SkinForm* form(std::string_view name) const;
};

/// Name of the skin file in the program folder.
inline constexpr const char* kSkinFileName = "skn.skn";

/// Reads a skin from its text. The format, one statement a line:
///
///     # a comment; blank lines are ignored
///     form NAME WIDTH HEIGHT [key=value …]
///     element NAME KIND LEFT TOP WIDTH HEIGHT [key=value …]
///
/// KIND is one of button, text, scrollbar, fill, picture, area. Elements belong to the form
/// above them; names are unique within a form and compare exactly. A value holding blanks is
/// written in double quotes ("text=\"Output folder\""); a double quote or backslash inside
/// quotes is preceded by a backslash. The look keys: background, colour and border (#RRGGBB),
/// text, align (left, center, right), size (pixels, 1 to kLargestTextSize), glyph (minimise,
/// close, menu) and visible (0 or 1); any other key or value is refused. Fails with
/// the line ("line N") and what is wrong with it.
[[nodiscard]] std::expected<Skin, Problem> parseSkin(std::string_view text);

/// Reads the skin file at `path`; fails naming the file and what is wrong, with the line when
/// the text is at fault.
[[nodiscard]] std::expected<Skin, Problem> readSkinFile(const std::string& path);
