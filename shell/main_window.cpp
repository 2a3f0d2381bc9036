/*
 * Builds the main window around one ConversionSession. The constructor registers the controls of
 * the main and trim windows, makes the preview controller and the trim window that share them,
 * then wires session events to the list, the hint and the tray notice. Job events write statuses,
 * notes and reasons into the list cells and count each ended job's status in tally_, which
 * tellBatchEnd reports and resets at the batch end. Clicks go first to the command table and only
 * then to the profile picker.
 */
#include "shell/main_window.h"

#include <array>
#include <string_view>
#include <utility>

#include "conversion/job_record.h"
#include "conversion/progress_text.h"
#include "shell/command_table.h"
#include "shell/control_states.h"
#include "shell/designed_layout.h"
#include "shell/job_status_text.h"
#include "shell/pause_captions.h"

namespace {

/// Ordinary controls beyond those of the control states: they exist whatever the skin holds.
constexpr std::array<std::string_view, 4> kOtherControls{kJobList, kRenameBox, kOutputFolderBox,
                                                         kPreviewPanel};

/// Where the trim window's preview panel lies in its window.
constexpr Rect kTrimPanelBounds{16, 40, 344, 180};

QualityStore storeFor(Persistence persistence, const ProgramPaths& paths,
                      const UserFolders& folders) {
  // Persistence::None keeps qualities at the built-in defaults and names no file; any other choice
  // names a store file in the config folder after the program's base name.
  if (persistence == Persistence::None) return QualityStore::defaultsOnly();
  return QualityStore(folders.config + qualityStoreFileName(paths.baseName));
}

}  // namespace

Tfm_main::Tfm_main(Seams seams, ProgramPaths paths, UserFolders folders, Persistence persistence)
    : seams_(seams),
      paths_(std::move(paths)),
      folders_(std::move(folders)),
      persistence_(persistence),
      language_(std::make_unique<LanguageTable>(paths_, ui, seams_.prompter,
                                                [this] { return batch.converting; })),
      session_(SessionSeams{seams_.ui, seams_.processes, seams_.prompter, seams_.shell, *language_,
                            seams_.files, seams_.sleep},
               storeFor(persistence, paths_, folders_), paths_.folder),
      lv(session_.list),
      job(session_.job),
      currentProfile(session_.profile),
      quality(session_.quality),
      batch(session_.batch),
      picker(ui, seams.prompter, seams.files) {
  // Every control is added before anything updates or shows it; only the designed controls also
  // take designed bounds and visibility.
  for (std::string_view name : controlStateNames()) ui.add(std::string(name));
  for (std::string_view name : kOtherControls) ui.add(std::string(name));
  for (const DesignedControl& control : designedControls()) {
    const std::string name(control.name);
    ui.add(name);
    ui.update(name, [&control](UiElement& element) {
      element.bounds = control.bounds;
      element.visible = control.visible;
    });
  }
  // These run after the designed controls are placed, so they win where the layout holds the same
  // names.
  showBatchPaused(ui, false);
  ui.update(kRenameBox, [](UiElement& element) { element.visible = false; });
  // The trim window's own controls: its job list and its preview panel.
  cutterUi.add(kJobList);
  cutterUi.add(kPreviewPanel);
  // The trim preview panel starts hidden at its fixed bounds.
  cutterUi.update(kPreviewPanel, [](UiElement& element) {
    element.bounds = kTrimPanelBounds;
    element.visible = false;
  });

  // player_ is made before cutter_ because the trim window is handed *player_. Both take a
  // callback that reads batch.converting at the time of the call.
  player_ = std::make_unique<PreviewController>(
      PreviewContext{ui, cutterUi, kPreviewPanel, lv, seams_.preview, seams_.timers, seams_.ui,
                     seams_.prompter, *language_, [this] { return batch.converting; }},
      preview);
  cutter_ =
      std::make_unique<Tfm_dvdcutter>(TrimContext{cutterUi, lv, preview, *player_, seams_.prompter,
                                                  *language_, [this] { return batch.converting; }});
  connectSession();
  connectControlStates();
  FormCreate();
  // The first showing of control states comes last, after every control exists and every handler
  // is connected.
  showControlStates();
}

void Tfm_main::connectSession() {
  SessionEvents& events = session_.events;
  events.progress.add([this](const BatchProgress& progress) {
    showProgress(progress.value, progressLine(progress));
  });
  // The note column shows the time left each time a job reports; the job end below clears it.
  events.reported.add(
      [this](int row, int32_t, const TimeLeft& left) { lv.setNote(row, timeLeftSummary(left)); });
  events.rowStatus.add([this](int row, JobStatus status, int32_t progress) {
    lv.setCell(row, kColumnStatus, jobStatusText(status, progress));
  });
  events.pauseChanged.add([this](bool paused) { showBatchPaused(ui, paused); });
  // A starting job loses the reason left by its last run.
  events.jobStarted.add([this](int row, const intputrec&) { lv.setReason(row, ""); });
  events.jobEnded.add([this](int row, const JobEnd& end) {
    // A row a stopped batch never reached keeps its cells: the next start converts it.
    if (end.status != JobStatus::Skipped) lv.setReason(row, end.reason);
    lv.setNote(row, "");
    // Every ended job, a skipped one included, is counted for the batch summary.
    tally_.count(end.status);
  });
  events.batchEnded.add([this] { tellBatchEnd(); });
  events.intake.add([this](const IntakeCount& count) { showIntakeCount(count); });
  session_.previewActive = [this] { return preview.active; };
}

void Tfm_main::tellBatchEnd() {
  // The tally is taken and reset before a notice is decided on, so the next batch counts from zero
  // even when no notice goes out. No notice is sent when windowActive is unset or says the window
  // is active; clicking the notice acts as a left click on the tray icon.
  const BatchTally tally = std::exchange(tally_, BatchTally{});
  if (!windowActive || windowActive()) return;
  seams_.notifier.notify(batchSummary(tally), "Saved in " + batch.outputFolder,
                         [this] { TrayIconMessage(TrayMouse::LeftButtonUp); });
}

void Tfm_main::showIntakeCount(const IntakeCount& count) {
  // A few files come in at once; only a longer intake is counted, and its hint can cancel it.
  constexpr int kCountedFrom = 6;
  // Example: an intake of 5 files never touches the hint. For 10, the current hint is saved when
  // taken is 0, the hint then shows "Adding 3 of 10… (Esc to cancel)", and the saved hint returns
  // when the intake stops.
  if (count.total < kCountedFrom) return;
  if (!count.running) {
    const std::string before = std::exchange(hintBeforeIntake_, {});
    ui.update("hint", [&before](UiElement& element) { element.text = before; });
    return;
  }
  // The hint is saved only at taken 0, so later updates do not save an Adding line over it; a
  // missing hint is saved as empty text.
  if (count.taken == 0) {
    const UiElement* hint = ui.find("hint");
    hintBeforeIntake_ = hint != nullptr ? hint->text : std::string();
  }
  const std::string shown = "Adding " + std::to_string(count.taken) + " of " +
                            std::to_string(count.total) + "… (Esc to cancel)";
  ui.update("hint", [&shown](UiElement& element) { element.text = shown; });
}

void Tfm_main::FormCreate() {
  batch.setConverting(false);
}

std::expected<void, Problem> Tfm_main::selectProfile(int number) {
  // The hooks let the session show the chosen profile's name in profilestext and ask the picker
  // for the category icon.
  SelectionHooks hooks;
  hooks.showProfileText = [this](const std::string& name) {
    ui.update("profilestext", [&name](UiElement& element) { element.text = name; });
  };
  hooks.showCategoryIcon = [this] { return picker.showCategoryIcon(); };
  return session_.selectProfile(number, hooks);
}

bool Tfm_main::click(std::string_view control) {
  // A command of the table takes the click first and counts as handled. Otherwise the picker
  // decides, and a picker answer above 0 is a profile number to select.
  if (const std::optional<Command> command = commandFor(ClickSource::Control, control)) {
    command->run(*this);
    return true;
  }
  const ProfilePicker::Click picked = picker.click(control);
  if (picked.select > 0) selectProfile(picked.select);
  return picked.handled;
}

void Tfm_main::showProgress(int32_t value, const std::string& consoleLine) {
  // Progress fills the bar and puts the console line in the hint, replacing whatever the hint
  // showed.
  convertFill.show(ui, value);
  ui.update("hint", [&consoleLine](UiElement& element) { element.text = consoleLine; });
}
