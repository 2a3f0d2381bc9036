#include "shell/designed_skin.h"

#include <expected>

const Skin& designedSkin() {
  // The tests read the same text, so it is never refused in a program that passed them.
  static const Skin skin = parseSkin(designedSkinText()).value_or(Skin{});
  return skin;
}

ChosenSkin chooseSkin(const std::string& path, std::initializer_list<std::string_view> forms) {
  std::expected<Skin, Problem> read = readSkinFile(path);
  for (const std::string_view form : forms) {
    if (read && read->form(form) == nullptr) {
      read = std::unexpected(Problem{path, "the form \"" + std::string(form) + "\" is missing"});
    }
  }
  if (read) return {std::move(*read), {}};
  return {designedSkin(), std::move(read.error())};
}
