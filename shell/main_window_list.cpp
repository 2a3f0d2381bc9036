#include <algorithm>
#include <array>

#include "conversion/job_record.h"
#include "conversion/media_extensions.h"
#include "model/text.h"
#include "shell/main_window.h"

namespace {

/// Extensions, lower-cased, that adding a folder takes.
constexpr std::array<std::string_view, 14> kFolderExtensions{
    ".avi", ".mpg", ".vob",  ".mpeg", ".3gp", ".mp4", ".flv",
    ".rm",  ".m4v", ".rmvb", ".wmv",  ".asf", ".qt",  ".asx"};

/// Language texts of the refusals and the question.
constexpr int kPreviewText = 27;
constexpr int kClearQuestionText = 29;
constexpr int kOutputFolderCaptionText = 37;

bool takenByFolderIntake(const std::string& name) {
  const size_t point = name.rfind('.');
  // A name that starts with its only '.' (".avi") is hidden, without an extension.
  const std::string extension =
      point == std::string::npos || point == 0 ? "" : lowerAscii(name.substr(point));
  return std::find(kFolderExtensions.begin(), kFolderExtensions.end(), extension) !=
         kFolderExtensions.end();
}

}  // namespace

IntakeReport Tfm_main::addSources(const std::vector<std::string>& paths) {
  if (session_.adding()) return {};
  ui.update("lv", [](UiElement& element) { element.visible = true; });
  return session_.addSources(paths);
}

void Tfm_main::finishAdding() {
  if (lv.count() > 0 && lv.firstSelected() < 0) lv.selectOnly(0);
  lvClick();
}

void Tfm_main::AddFiles1Click() {
  if (refuseDuringBatch() || session_.adding()) return;
  const std::vector<std::string> chosen = seams_.dialogs.openFiles(openDialogFilters());
  if (!chosen.empty()) addSources(chosen);
  finishAdding();
}

std::vector<std::string> Tfm_main::folderSources(const std::string& folder) {
  std::vector<std::string> taken;
  const std::expected<std::vector<std::string>, Problem> names = seams_.files.list(folder);
  if (!names) {
    seams_.prompter.error(problemText(names.error()));
    return taken;
  }
  const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
  for (const std::string& name : *names) {
    if (takenByFolderIntake(name)) taken.push_back(prefix + name);
  }
  std::sort(taken.begin(), taken.end());
  return taken;
}

void Tfm_main::AddFolder1Click() {
  if (refuseDuringBatch() || session_.adding()) return;
  const std::string folder = seams_.dialogs.chooseFolder("File Directory");
  if (folder.empty()) return;
  addSources(folderSources(folder));
  if (lv.count() > 0 && lv.firstSelected() < 0) lv.selectOnly(0);
}

void Tfm_main::dropSources(const std::vector<std::string>& paths) {
  if (refuseDuringPreviewOrBatch() || session_.adding()) return;
  std::vector<std::string> sources;
  for (const std::string& path : paths) {
    const std::expected<FileStatus, Problem> status = seams_.files.stat(path);
    if (!status || status->kind != FileKind::Folder) {
      sources.push_back(path);
      continue;
    }
    const std::vector<std::string> inFolder = folderSources(path);
    sources.insert(sources.end(), inFolder.begin(), inFolder.end());
  }
  addSources(sources);
  finishAdding();
}

bool Tfm_main::refuseDuringBatch() {
  if (!batch.converting) return false;
  seams_.prompter.warning(language_->text(kConversionRunningText));
  return true;
}

bool Tfm_main::refuseDuringPreviewOrBatch() {
  if (!preview.active) return refuseDuringBatch();
  seams_.prompter.warning(language_->text(kPreviewText));
  return true;
}

void Tfm_main::Remove1Click() {
  if (refuseDuringPreviewOrBatch()) return;
  if (lv.firstSelected() < 0) return;
  const int lastDeleted = lv.removeSelected();
  if (lv.count() > 0) lv.selectOnly(std::min(lastDeleted, lv.count() - 1));
}

void Tfm_main::Clear1Click() {
  if (refuseDuringPreviewOrBatch()) return;
  if (lv.count() > 0 &&
      seams_.prompter.confirm(language_->text(kClearQuestionText)) == Answer::Yes) {
    lv.clear();
  }
}

void Tfm_main::Rename1Click() {
  const int row = lv.firstSelected();
  if (row < 0) return;
  renameRow_ = row;
  const std::string title = lv.cell(row, kColumnTitle);
  // Only the view knows where it draws the row (its metrics, how far the list is scrolled).
  const std::optional<Rect> cell = titleCellOf ? std::optional(titleCellOf(row)) : std::nullopt;
  ui.update("edt_tit", [&](UiElement& element) {
    if (cell) element.bounds = cell;
    element.text = title;
    element.visible = true;
  });
}

void Tfm_main::edt_titExit() {
  const UiElement* box = ui.find("edt_tit");
  if (box == nullptr || !box->visible) return;
  const std::string title = box->text;
  ui.update("edt_tit", [](UiElement& element) { element.visible = false; });
  if (!title.empty() && lv.isRow(renameRow_)) lv.setCell(renameRow_, kColumnTitle, title);
  renameRow_ = -1;
}

void Tfm_main::edt_titKeyUp(Key key) {
  if (key == Key::Enter) edt_titExit();
  if (key != Key::Escape || renameRow_ < 0) return;
  const std::string title = lv.isRow(renameRow_) ? lv.cell(renameRow_, kColumnTitle) : "";
  renameRow_ = -1;
  ui.update("edt_tit", [&title](UiElement& element) {
    element.visible = false;
    element.text = title;
  });
}

void Tfm_main::keyPressed(Key key, std::string_view focus) {
  const KeyBinding* binding = keyBindingFor(key);
  if (binding == nullptr) return;
  if (!binding->focus.empty() && binding->focus != focus) return;
  const UiElement* control = ui.find(std::string(binding->control));
  if (control != nullptr && control->enabled) click(binding->control);
}

void Tfm_main::edt_titChange(const std::string& text) {
  ui.update("edt_tit", [&text](UiElement& element) { element.text = text; });
}

void Tfm_main::ed_outputChange(const std::string& text) {
  ui.update("ed_output", [&text](UiElement& element) { element.text = text; });
}

void Tfm_main::SelectAll1Click() {
  lv.checkAll(true);
}

void Tfm_main::UnselectAll1Click() {
  lv.checkAll(false);
}

void Tfm_main::lvClick() {
  player_->rowClicked();
}

void Tfm_main::RunBackground1Click() {
  seams_.tray.showIconAndHideWindow();
}

void Tfm_main::TrayIconMessage(TrayMouse mouse) {
  if (mouse == TrayMouse::LeftButtonUp) seams_.tray.showWindowAndRemoveIcon();
}

void Tfm_main::browseOutputFolder() {
  // The chooser's path is kept as it comes; the job start adds the separator.
  const std::string folder = seams_.dialogs.chooseFolder(language_->text(kOutputFolderCaptionText));
  if (folder.empty()) return;
  batch.outputFolder = folder;
  ui.update("ed_output", [&folder](UiElement& element) { element.text = folder; });
}
