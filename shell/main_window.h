#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "conversion/batch_driver.h"
#include "conversion/batch_state.h"
#include "conversion/intputrec.h"
#include "conversion/job_list.h"
#include "conversion/media_probe.h"
#include "conversion/runner.h"
#include "platform/dialogs.h"
#include "platform/dispatcher.h"
#include "platform/process.h"
#include "platform/prompter.h"
#include "platform/shell.h"
#include "platform/tray.h"
#include "preview/preview_state.h"
#include "profiles/current_profile.h"
#include "profiles/profile_selection.h"
#include "profiles/quality_lists.h"
#include "profiles/quality_store.h"
#include "shell/language_table.h"
#include "shell/layout_file.h"
#include "shell/product_info.h"
#include "shell/program_paths.h"
#include "shell/ui_model.h"

/// Everything the main window asks of the world; each has a fake for tests.
struct Seams {
  Dispatcher& ui;
  Processes& processes;
  Shell& shell;
  Prompter& prompter;
  Dialogs& dialogs;
  Tray& tray;
};

/// Whether the window keeps its choices in the user's settings file and quality store.
enum class Persistence { UserFiles, None };

/// The main window's run state and handlers, free of any toolkit. A view renders `ui` and `lv`
/// and forwards events to the handlers; tests call the handlers and read the models.
class Tfm_main {
 public:
  Tfm_main(Seams seams, ProgramPaths paths, Persistence persistence);
  Tfm_main(const Tfm_main&) = delete;
  Tfm_main& operator=(const Tfm_main&) = delete;

  // Run state, owned for the life of the window.
  JobList lv;
  intputrec job;
  CurrentProfile currentProfile;
  QualityBoxes quality;
  BatchState batch;
  PreviewState preview;
  UiModel ui;  ///< ordinary controls, menu entries and skin elements by name

  /// The filter entries of the open-file dialog `OpenDialog1`.
  static const std::vector<FileFilter>& openDialogFilters();

  // Run state of the profile picker and the settings that survive a restart.
  int highlightedCategory = -1;  ///< category whose image is highlighted; -1 before any
  int highlightedProfile = -1;   ///< profile button under the pointer; -1 before any
  bool videoFirstPage = true;    ///< the video category opens on its first page
  bool audioFirstPage = true;    ///< the audio category opens on its first page
  std::string executableName;    ///< recorded by the first show; empty until then
  ProductInfo product;           ///< links of this edition's product record
  AppliedLayout layout;          ///< what the layout file decided

  // Lifecycle.
  void FormCreate();
  /// The start-up sequence, once: layout, product info, settings (which select the saved
  /// profile) and control states. A second show (back from the notification icon) does nothing.
  void FormShow();
  /// Whether the window may close: during a batch the user is asked, and Yes stops it. On
  /// closing the settings are saved.
  bool FormCloseQuery();
  /// Selects profile `number` through the selection routine; an error (missing profiles.pop)
  /// is shown in the error box and returned.
  std::optional<std::string> selectProfile(int number);

  // Adding sources.
  void AddFiles1Click();
  void AddFiles2Click() { AddFiles1Click(); }
  void bt_dvdopenClick() { AddFiles1Click(); }
  void AddFolder1Click();
  void AddFolder2Click() { AddFolder1Click(); }
  void bt_ifoClick() { AddFolder1Click(); }
  /// Runs the intake for each path in order, with one retry; a path refused twice is named in
  /// a notice "<name> is not support!". Returns how many rows were added.
  int addSources(const std::vector<std::string>& paths);

  // Editing the list.
  void Remove1Click();
  void Rmove1Click() { Remove1Click(); }
  void bt_removeClick() { Remove1Click(); }
  void Clear1Click();
  void Clear2Click() { Clear1Click(); }
  void bt_clearClick() { Clear1Click(); }
  void Rename1Click();
  void edt_titExit();
  void edt_titKeyUp(int key);
  void SelectAll1Click();
  void UnselectAll1Click();
  void lvClick();
  void RunBackground1Click();
  /// The notification icon's call-back: the left button released on it brings the window back.
  void TrayIconMessage(int mouseMessage);

  /// "browse": the folder chooser, captioned with text 37, picks the output folder; a chosen
  /// folder becomes the output folder and the text of `ed_output`.
  void browseOutputFolder();

  // Conversion.
  void bt_startClick() { driver_->bt_startClick(); }
  void Convert1Click() { bt_startClick(); }
  void Convert2Click() { bt_startClick(); }
  void bt_pauseClick() { runner_->bt_pauseClick(); }
  void Pause1Click() { runner_->bt_pauseClick(); }
  void Bt_ConvertstopClick() { runner_->stop(); }
  void Stop1Click() { runner_->stop(); }
  void Stop2Click() { runner_->stop(); }

  /// Rewrites every row's "Output Size" cell for the current profile and picks.
  void refreshOutputSizes();
  /// The control-state refresh.
  void refreshControlStates();

  ConversionRunner& runner() { return *runner_; }
  TextLookup& texts() { return *language_; }

 private:
  bool refuseDuringBatch();
  bool refuseDuringPreviewOrBatch();
  bool intakeOne(const std::string& path);
  void finishAdding();
  std::optional<std::string> fillJob(int row, const std::string& outputPath);

  Seams seams_;
  ProgramPaths paths_;
  Persistence persistence_;
  QualityStore store_;
  MediaProbe probe_;
  std::unique_ptr<LanguageTable> language_;
  std::unique_ptr<ConversionRunner> runner_;
  std::unique_ptr<BatchDriver> driver_;
  bool adding_ = false;  ///< an intake waits for a probe; a second one must not start
  int renameRow_ = -1;   ///< the row the rename box edits
};
