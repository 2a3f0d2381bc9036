#include "shell/pause_captions.h"

#include <filesystem>
#include <string_view>

#include "platform/path_text.h"
#include "shell/control_registry.h"

namespace {

constexpr const char* kPauseCaption = "Pause";
constexpr const char* kContinueCaption = "Continue";

/// The menu entry and the button that pause and continue a batch. The button's bitmaps have
/// its name as stem while running and kContinueFaces while halted.
constexpr std::string_view kPauseEntry = controlFor(ControlKind::MenuEntry, Action::Pause);
constexpr std::string_view kPauseButton = controlFor(ControlKind::ImageButton, Action::Pause);

/// `bitmap` with the file name's stem `from` changed to `to`, when that file exists;
/// otherwise `bitmap` as it is.
std::string facesOf(const std::string& bitmap, std::string_view from, std::string_view to) {
  const std::string_view name = fileNameOf(bitmap);
  if (!name.starts_with(from)) return bitmap;
  // The folder is kept as it is written; only the name's stem changes.
  const std::string changed = bitmap.substr(0, bitmap.size() - name.size()) + std::string(to) +
                              std::string(name.substr(from.size()));
  std::error_code ignored;
  return std::filesystem::is_regular_file(pathFromUtf8(changed), ignored) ? changed : bitmap;
}

}  // namespace

void showBatchPaused(UiModel& ui, bool paused) {
  const char* caption = paused ? kContinueCaption : kPauseCaption;
  ui.update(std::string(kPauseEntry), [caption](UiElement& element) { element.text = caption; });
  const std::string_view from = paused ? kPauseButton : kContinueFaces;
  const std::string_view to = paused ? kContinueFaces : kPauseButton;
  ui.update(std::string(kPauseButton), [&](UiElement& button) {
    button.text = caption;
    for (std::string* bitmap : {&button.bitmap, &button.bitmapDown, &button.bitmapDisabled})
      *bitmap = facesOf(*bitmap, from, to);
  });
}

void showPreviewPaused(UiModel& ui, bool paused) {
  const UiElement* pause = ui.find("pause");
  if (pause == nullptr || pause->text.empty()) return;
  const char* caption = paused ? kContinueCaption : kPauseCaption;
  if (pause->text == caption) return;
  ui.update("pause", [caption](UiElement& element) { element.text = caption; });
}
