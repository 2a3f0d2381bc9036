#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "model/problem.h"
#include "shell/skin_file.h"

/// The skin the program is built with: the text of the shipped skin file, compiled in.
std::string_view designedSkinText();

/// The designed skin, read once.
const Skin& designedSkin();

/// What the window draws: the skin file beside the program, or the designed skin when that
/// file cannot be read, is refused, or lacks one of the forms the program shows.
struct ChosenSkin {
  Skin skin;
  std::optional<Problem> refusal;  ///< what was wrong with the file; nothing when it is used
};

/// Reads the skin file at `path`; every form named in `forms` must be in it.
ChosenSkin chooseSkin(const std::string& path, std::initializer_list<std::string_view> forms);
