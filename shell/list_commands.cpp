/*
 * Command handlers for the job list and the batch: adding chosen files, a folder or dropped paths,
 * removing, clearing, renaming and checking rows, choosing and opening the output folder, and
 * passing start, pause and stop to the session. Adding goes through the dialogs seam, filters a
 * folder's files by extension, and hands the paths to window.addSources. Handlers that change the
 * list return at once when the window refuses them or while the session is still adding.
 */
#include <algorithm>
#include <array>
#include <expected>

#include "conversion/media_extensions.h"
#include "model/text.h"
#include "platform/path_text.h"
#include "shell/command_handlers.h"
#include "shell/main_window.h"
#include "shell/source_folder.h"

namespace {

/// Extensions, lower-cased, that adding a folder takes.
constexpr std::array<std::string_view, 14> kFolderExtensions{
    ".avi", ".mpg", ".vob",  ".mpeg", ".3gp", ".mp4", ".flv",
    ".rm",  ".m4v", ".rmvb", ".wmv",  ".asf", ".qt",  ".asx"};

/// Language texts of the question and the chooser's caption.
constexpr int kClearQuestionText = 29;
constexpr int kOutputFolderCaptionText = 37;

// The extension runs from the last '.' and is lower-cased before an exact match: "Clip.MP4" is
// taken, "clip.mp4.zip" and a name without any '.' are not.
bool takenByFolderIntake(const std::string& name) {
  const size_t point = name.rfind('.');
  // A name that starts with its only '.' (".avi") is hidden, without an extension.
  const std::string extension =
      point == std::string::npos || point == 0 ? "" : lowerAscii(name.substr(point));
  return std::find(kFolderExtensions.begin(), kFolderExtensions.end(), extension) !=
         kFolderExtensions.end();
}

/// The files of `folder` that adding a folder takes, sorted; a folder that cannot be listed
/// is named in the error box.
std::vector<std::string> folderSources(Tfm_main& window, const std::string& folder) {
  std::vector<std::string> taken;
  // When the folder cannot be listed, the error box names the problem and the empty result adds
  // nothing.
  const std::expected<std::vector<std::string>, Problem> names = window.seams().files.list(folder);
  if (!names) {
    window.seams().prompter.error(problemText(names.error()));
    return taken;
  }
  // Avoids a doubled separator: "C:/v/" and "C:/v" both give "C:/v/a.avi".
  const std::string prefix = endsWithPathSeparator(folder) ? folder : folder + "/";
  for (const std::string& name : *names) {
    if (takenByFolderIntake(name)) taken.push_back(prefix + name);
  }
  // Rows arrive in byte order whatever order the listing gave, so upper-case ASCII names come
  // before lower-case ones.
  std::sort(taken.begin(), taken.end());
  return taken;
}

/// Where the dialogs of Add Files and Add Folder open.
std::string sourceStart(Tfm_main& window) {
  return sourceDialogStart(window.sourceFolder, window.userFolders().home, window.seams().files);
}

/// Selects the first row when none is, and treats it as clicked.
void finishAdding(Tfm_main& window) {
  if (window.lv.count() > 0 && window.lv.firstSelected() < 0) window.lv.selectOnly(0);
  // Runs even when nothing was added, for example after a cancelled dialog.
  window.lvClick();
}

}  // namespace

std::string outputFolderText(const Tfm_main& window) {
  const UiElement* edit = window.ui.find(kOutputFolderBox);
  return edit != nullptr ? edit->text : std::string();
}

void addFiles(Tfm_main& window, CommandArgument) {
  // Unlike dropping, this is not refused during a preview.
  if (refusedDuringBatch(window) || window.session().adding()) return;
  const std::vector<std::string> chosen =
      window.seams().dialogs.openFiles(openDialogFilters(), sourceStart(window));
  if (!chosen.empty()) {
    // The next dialog opens in the folder of the first chosen file.
    window.sourceFolder = folderHolding(chosen.front());
    window.addSources(chosen);
  }
  finishAdding(window);
}

void addFolder(Tfm_main& window, CommandArgument) {
  if (refusedDuringBatch(window) || window.session().adding()) return;
  const std::string folder =
      window.seams().dialogs.chooseFolder("File Directory", sourceStart(window));
  // An empty result means the chooser was cancelled; the source folder is kept.
  if (folder.empty()) return;
  window.sourceFolder = folder;
  window.addSources(folderSources(window, folder));
  // Selects like finishAdding, but without treating the row as clicked.
  if (window.lv.count() > 0 && window.lv.firstSelected() < 0) window.lv.selectOnly(0);
}

void dropSources(Tfm_main& window, const std::vector<std::string>& paths) {
  if (refusedDuringPreviewOrBatch(window) || window.session().adding()) return;
  std::vector<std::string> sources;
  for (const std::string& path : paths) {
    const std::expected<FileStatus, Problem> status = window.seams().files.stat(path);
    // A path that cannot be read or is not a folder goes to addSources as it is; a folder is
    // replaced by the files folderSources takes from it.
    if (!status || status->kind != FileKind::Folder) {
      sources.push_back(path);
      continue;
    }
    const std::vector<std::string> inFolder = folderSources(window, path);
    sources.insert(sources.end(), inFolder.begin(), inFolder.end());
  }
  window.addSources(sources);
  finishAdding(window);
}

void removeSelected(Tfm_main& window, CommandArgument) {
  if (refusedDuringPreviewOrBatch(window)) return;
  JobList& lv = window.lv;
  if (lv.firstSelected() < 0) return;
  const int lastDeleted = lv.removeSelected();
  // Selects the row at the index removeSelected returns, or the new last row when that index is
  // now past the end. For example, if it returns 4 and three rows remain, row 2 is selected.
  if (lv.count() > 0) lv.selectOnly(std::min(lastDeleted, lv.count() - 1));
}

void clearList(Tfm_main& window, CommandArgument) {
  if (refusedDuringPreviewOrBatch(window)) return;
  // The question is only asked when there are rows, and only a Yes clears them.
  if (window.lv.count() > 0 &&
      window.seams().prompter.confirm(window.texts().text(kClearQuestionText)) == Answer::Yes) {
    window.lv.clear();
  }
}

void renameSelected(Tfm_main& window, CommandArgument) {
  const int row = window.lv.firstSelected();
  // Only the first selected row is renamed.
  if (row >= 0) window.showRenameBox(row);
}

void checkAll(Tfm_main& window, CommandArgument checked) {
  // The argument must hold a bool, otherwise std::get throws.
  window.lv.checkAll(std::get<bool>(checked));
}

void chooseOutputFolder(Tfm_main& window, CommandArgument) {
  // The chooser's path is kept as it comes; the job start adds the separator.
  const std::string folder = window.seams().dialogs.chooseFolder(
      window.texts().text(kOutputFolderCaptionText), outputFolderText(window));
  if (folder.empty()) return;
  // The batch folder and the edit box are set together, so both hold the chosen path.
  window.batch.outputFolder = folder;
  window.ui.update(kOutputFolderBox, [&folder](UiElement& element) { element.text = folder; });
}

void openOutputFolder(Tfm_main& window, CommandArgument) {
  const UiElement* edit = window.ui.find(kOutputFolderBox);
  // The box's text wins; the batch folder is used only when the box is absent, and an empty folder
  // opens nothing.
  const std::string folder = edit != nullptr ? edit->text : window.batch.outputFolder;
  if (folder.empty()) return;
  window.seams().shell.openFolder(folder, WindowState::Maximised,
                                  reportOpenFailure(window.seams().prompter, folder));
}

void startBatch(Tfm_main& window, CommandArgument) {
  // Starts with the box's text, so a path typed into the box counts even if it was never chosen.
  window.session().start(outputFolderText(window));
}

void pauseBatch(Tfm_main& window, CommandArgument) {
  window.session().pause();
}

void stopBatch(Tfm_main& window, CommandArgument) {
  window.session().stop();
}
