/*
 * Runs the main window's start-up and close. FormShow works once, guarded by `executableName`,
 * which stays empty until it runs. It reads the layout file, sets the fill widths, configures the
 * picker, sets the hints, loads the settings (with Persistence::UserFiles) and selects the saved
 * profile. It then shows the control states of the skin's elements and finally restores the kept
 * job list. FormCloseQuery asks during a batch and stops it on Yes, saves the settings and the
 * current picks, then starts the sibling programs when the marker file is present.
 */
#include <filesystem>
#include <string_view>

#include "platform/path_text.h"
#include "shell/control_registry.h"
#include "shell/edition.h"
#include "shell/main_window.h"
#include "shell/settings_file.h"

namespace {

/// Kept as spelled: see GLOSSARY.md.
constexpr const char* kCloseQuestion = "The convertion is processing, are you sure to quit?";

/// The marker file that asks for the sibling programs at close.
constexpr const char* kSiblingMarker = "show.dat";

}  // namespace

void Tfm_main::FormShow() {
  if (!executableName.empty()) return;
  setUpSkin();
  picker.close();
  executableName = paths_.executableName;
  // The layout file is read here before anything uses it: `applyLayout` and the three fill widths
  // below all read from it.
  layoutFile_.emplace(paths_);
  layout = applyLayout(*layoutFile_, paths_, ui, seams_.prompter);
  convertFill.fullWidth = layoutFile_->integer(kConvertFillKey);
  player_->playFill.fullWidth = layoutFile_->integer(kPlayFillKey);
  player_->cutFill.fullWidth = layoutFile_->integer(kCutPlayFillKey);
  picker.configure(paths_.folder, executableName, layout.leftMoveInt);
  product = readProductInfo(paths_, *language_, seams_.prompter);
  for (const ControlRow& control : kControlRegistry) {
    const ControlHint& hint = control.hint;
    if (hint.caption.empty()) continue;
    // A hint with a text number greater than 0 takes the language's text. When that text is empty,
    // or the number is 0, the registry's caption is shown instead.
    std::string shown = hint.text > 0 ? language_->quietText(hint.text) : std::string();
    if (shown.empty()) shown = hint.caption;
    ui.update(std::string(control.name), [&shown](UiElement& element) { element.hint = shown; });
  }
  // One box for every missing picture rather than one per picture.
  if (const std::vector<std::string> missing = picker.loadNormalBitmaps(); !missing.empty()) {
    seams_.prompter.error(missingBitmapsMessage(missing));
  }

  // With Persistence::None nothing is read, so no profile is selected here and the batch keeps its
  // own defaults.
  if (persistence_ == Persistence::UserFiles) {
    const PersistentSettings settings =
        loadSettings(IniFile(folders_.config + settingsFileName(paths_.baseName)), executableName,
                     defaultOutputFolder(folders_));
    picker.videoFirstPage = settings.videoFirstPage;
    picker.audioFirstPage = settings.audioFirstPage;
    batch.outputFolder = settings.outputFolder;
    ui.update(kOutputFolderBox,
              [&settings](UiElement& element) { element.text = settings.outputFolder; });
    picker.highlightedCategory = settings.selcetindex;
    // A remembered number that names no profile (an edited file) falls back to the edition's.
    const int profile =
        startupProfileNumber(settings.selcetsubindex, defaultProfileFor(executableName));
    currentProfile.number = profile;
    picker.highlightedProfile = profile;
    selectProfile(profile);
    batch.setFinishAction(settings.finishAction);
    batch.setFilesAtOnce(settings.filesAtOnce);
    sourceFolder = settings.sourceFolder;
  }

  // The list starts hidden; `restoreKeptList` shows it again only when it brings rows back.
  ui.update(kJobList, [](UiElement& element) { element.visible = false; });
  preview.dragging = false;
  picker.close();
  // The skin's elements came in above: they take the states the notices keep from now on.
  showControlStates();
  // The About entry is added at run time and captioned with the program's base name, e.g. "About
  // videoconverter".
  const std::string about(controlFor(ControlKind::MenuEntry, Action::About));
  ui.add(about);
  ui.update(about, [this](UiElement& element) { element.text = "About " + paths_.baseName; });
  ui.update(kPreviewPanel, [](UiElement& element) { element.visible = true; });
  player_->cutFill.show(cutterUi, 0);
  showProgress(0, "");
  player_->playFill.show(ui, 0);
  if (persistence_ == Persistence::UserFiles) restoreKeptList();
}

void Tfm_main::restoreKeptList() {
  std::expected<std::unique_ptr<ListKeeper>, Problem> keeper =
      ListKeeper::open(session_, ListKeeper::Seams{seams_.files, seams_.timers, seams_.prompter},
                       folders_.state, paths_.baseName);
  // When the keeper cannot be opened, `keeper_` stays null, so `listKeeper()` returns null for the
  // rest of the run.
  if (!keeper) {
    seams_.prompter.error("The job list cannot be kept between runs: " +
                          problemText(keeper.error()));
    return;
  }
  keeper_ = std::move(*keeper);
  const std::string hint = restoredHint(keeper_->restore());
  // An empty hint means there was nothing to restore, so the list stays hidden and "hint" is left
  // as it was.
  if (hint.empty()) return;
  ui.update(kJobList, [](UiElement& element) { element.visible = true; });
  ui.update("hint", [&hint](UiElement& element) { element.text = hint; });
}

void Tfm_main::launchSiblingPrograms() {
  std::error_code error;
  // The error_code overload is used, so a check that fails counts as no marker instead of
  // throwing.
  if (!std::filesystem::exists(pathFromUtf8(paths_.folder + kSiblingMarker), error)) return;
  // The parent of the program folder: up to the separator before its last part, then '/'.
  const size_t slash =
      paths_.folder.size() < 2
          ? std::string::npos
          : lastPathSeparator(std::string_view(paths_.folder).substr(0, paths_.folder.size() - 1));
  // A folder shorter than two characters, or one with no separator above its last part, has no
  // parent to look in, so nothing is launched. For example, "/opt/a/program/" gives the parent
  // "/opt/a/".
  if (slash == std::string::npos) return;
  const std::string parent = paths_.folder.substr(0, slash) + '/';
  for (std::string_view name : editionPrograms()) {
    const std::string path = parent + std::string(name);
    // Only the edition's listed programs are tried, and a missing one is skipped without a box.
    if (!std::filesystem::exists(pathFromUtf8(path), error)) continue;
    // A companion is a program: it is run, and it lives on after this one closes.
    if (const std::expected<void, Problem> started =
            seams_.processes.startDetached(ProcessOptions{{path}, parent, false});
        !started) {
      // A start that fails is reported, and the loop goes on with the next sibling.
      seams_.prompter.error(problemText(started.error()));
    }
  }
}

// Writes two stores, the settings file and the quality picks. Each failure gets its own error box,
// and the second write runs even when the first one failed.
void Tfm_main::saveSettings() {
  PersistentSettings settings;
  settings.outputFolder = batch.outputFolder;
  settings.selcetsubindex = currentProfile.number;
  settings.selcetindex = picker.highlightedCategory;
  settings.finishAction = batch.finishAction;
  settings.filesAtOnce = batch.filesAtOnce;
  settings.videoFirstPage = picker.videoFirstPage;
  settings.audioFirstPage = picker.audioFirstPage;
  settings.sourceFolder = sourceFolder;
  // The file is named from the base name in the user's config folder, e.g. "wmv-converter.ini".
  IniFile file(folders_.config + settingsFileName(paths_.baseName));
  if (const std::expected<void, Problem> saved = ::saveSettings(file, settings); !saved) {
    seams_.prompter.error(problemText(saved.error()));
  }
  // The picks of the profile in use are otherwise stored only when another profile is chosen.
  if (const std::expected<void, Problem> saved =
          session_.store().savePicks(currentProfile.previousNumber, quality);
      !saved) {
    seams_.prompter.error(problemText(saved.error()));
  }
}

// Returns false only when the user answers No during a batch, and the batch then keeps running.
// Siblings are launched whatever the persistence, so a window with Persistence::None still runs
// them.
bool Tfm_main::FormCloseQuery() {
  if (batch.converting) {
    if (seams_.prompter.question(kCloseQuestion) == Answer::No) return false;
    session_.stop();
  }
  if (persistence_ == Persistence::UserFiles) saveSettings();
  launchSiblingPrograms();
  return true;
}
