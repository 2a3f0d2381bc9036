// The skin file lies beside the program and may be edited by hand. Any text must either give
// a skin the window can build from, with every look value one the host can draw without
// reading a number, or one clear "line N: …" refusal.

#include <optional>
#include <set>

#include "fuzz/fuzz_support.h"
#include "shell/skin_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto skin = parseSkin(inputText(data, size));
  if (!skin) {
    require(problemText(skin.error()).starts_with("line "), "a refusal names its line");
    return 0;
  }
  const auto drawable = [](const SkinLook& look) {
    for (const std::optional<Rgb>& colour : {look.background, look.colour, look.border}) {
      require(!colour || *colour <= 0xFFFFFF, "a colour is #RRGGBB");
    }
    require(look.size >= 1 && look.size <= kLargestTextSize, "a text size is in range");
  };
  std::set<std::string> formNames;
  for (const SkinForm& form : skin->forms) {
    require(formNames.insert(form.name).second, "form names are unique");
    require(form.width > 0 && form.height > 0, "a form has a size");
    drawable(form.look);
    std::set<std::string> elementNames;
    for (const SkinElementSpec& element : form.elements) {
      require(elementNames.insert(element.name).second, "element names are unique in a form");
      require(element.bounds.width >= 0 && element.bounds.height >= 0, "sizes are not negative");
      require(element.line > 0, "an element knows its line");
      drawable(element.look);
      require(form.find(element.name) == &element, "an element is found by its name");
    }
  }
  return 0;
}
