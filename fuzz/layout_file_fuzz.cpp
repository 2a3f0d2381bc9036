// Skin.ini places the window's controls and may be edited by hand. Any text must lay the
// window out without a fault, keep every control on the window, and report missing bitmaps in
// one box and the values it could not use in another, never one box per file or key.

#include "fuzz/fuzz_support.h"
#include "shell/designed_layout.h"
#include "shell/layout_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ProgramPaths paths = programPathsFor(fuzzFolder(), "videoconverter");
  writeFuzzFile(paths.folder + kLayoutFileName, inputText(data, size));
  const LayoutFile layout(paths);
  require(layout.isOpen(), "a layout file that exists is opened");

  UiModel ui;
  ui.add("hint");
  QuietPrompter prompter;
  const AppliedLayout applied = applyLayout(layout, paths, ui, prompter);
  require(applied.applied, "an open layout file is applied");
  require(prompter.boxes <= 2, "missing bitmaps and unused values are reported in a box each");
  for (const DesignedControl& control : designedControls()) {
    const UiElement* placed = ui.find(std::string(control.name));
    if (placed == nullptr || !placed->bounds) continue;
    const Rect& bounds = *placed->bounds;
    require(bounds.left >= 0 && bounds.top >= 0 && bounds.width >= 0 && bounds.height >= 0 &&
                bounds.left + bounds.width <= kDesignedWindowWidth &&
                bounds.top + bounds.height <= kDesignedWindowHeight,
            "every control stays on the window");
  }
  // Every number the window takes from the file stays within a screen's reach, so that sums
  // of them cannot overflow and nothing is drawn at an absurd size.
  const auto inReach = [](int pixels) { return pixels >= -kMostPixels && pixels <= kMostPixels; };
  for (const auto& [name, element] : ui.all()) {
    const Rect bounds = element.bounds.value_or(Rect{});
    require(inReach(bounds.left) && inReach(bounds.top) && inReach(bounds.width) &&
                inReach(bounds.height),
            "every control is placed within reach");
  }
  require(inReach(applied.leftMoveInt), "the nested panels' distance is within reach");
  for (const char* menu : {"help", "file", "Tools", "Edit", "actions"}) {
    const PopupOffset offset = layout.popupOffset(menu);
    require(inReach(offset.left) && inReach(offset.top), "a menu opens within reach");
  }
  for (const LayoutKey& key : {kPlayFillKey, kConvertFillKey, kCutPlayFillKey}) {
    require(inReach(layout.integer(key)), "a fill's full width is within reach");
  }
  return 0;
}
