#include "shell/main_window.h"

#include <array>
#include <string_view>

#include "conversion/job_record.h"
#include "model/time_text.h"
#include "shell/command_table.h"
#include "shell/control_states.h"
#include "shell/designed_layout.h"
#include "shell/pause_captions.h"

namespace {

/// Ordinary controls beyond those of the control states: they exist whatever the skin holds.
constexpr std::array<std::string_view, 4> kOtherControls{"lv", "edt_tit", "ed_output", "pl_play"};

/// Where the trim window's preview panel lies in its window.
constexpr Rect kTrimPanelBounds{16, 40, 344, 180};

QualityStore storeFor(Persistence persistence, const ProgramPaths& paths,
                      const UserFolders& folders) {
  if (persistence == Persistence::None) return QualityStore::defaultsOnly();
  return QualityStore(folders.config + qualityStoreFileName(paths.baseName));
}

}  // namespace

Tfm_main::Tfm_main(Seams seams, ProgramPaths paths, UserFolders folders, Persistence persistence)
    : picker(ui, seams.prompter),
      seams_(seams),
      paths_(std::move(paths)),
      folders_(std::move(folders)),
      persistence_(persistence),
      store_(storeFor(persistence, paths_, folders_)),
      probe_(seams.processes) {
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
  showBatchPaused(ui, false);
  ui.update("edt_tit", [](UiElement& element) { element.visible = false; });
  // The trim window's own controls: its job list and its preview panel.
  cutterUi.add("lv");
  cutterUi.add("pl_play");
  cutterUi.update("pl_play", [](UiElement& element) {
    element.bounds = kTrimPanelBounds;
    element.visible = false;
  });

  language_ = std::make_unique<LanguageTable>(paths_, ui, seams_.prompter,
                                              [this] { return batch.converting; });
  runner_ = std::make_unique<ConversionRunner>(seams_.processes);
  driver_ =
      std::make_unique<BatchDriver>(BatchContext{lv, currentProfile, quality, job, *runner_, batch,
                                                 seams_.prompter, seams_.shell, *language_});
  player_ = std::make_unique<PreviewController>(
      PreviewContext{ui, cutterUi, lv, seams_.preview, seams_.timers, seams_.ui, seams_.prompter,
                     *language_, [this] { return batch.converting; },
                     [this] { refreshControlStates(); }},
      preview);
  cutter_ = std::make_unique<Tfm_dvdcutter>(
      TrimContext{cutterUi, lv, preview, *player_, seams_.prompter, *language_,
                  [this] { return batch.converting; }, [this] { refreshOutputSizes(); }});
  connectBatchEvents();
  quality.onQualityChange = [this] { refreshOutputSizes(); };
  FormCreate();
}

void Tfm_main::connectBatchEvents() {
  BatchEvents& events = driver_->events;
  events.progress = [this](int32_t value, const std::string& line) { showProgress(value, line); };
  events.rowStatus = [this](int row, const std::string& status) {
    lv.setCell(row, kColumnStatus, status);
  };
  events.pauseChanged = [this](bool paused) { showBatchPaused(ui, paused); };
  events.stateChanged = [this] { refreshControlStates(); };
  events.jobStarted = [this](int row, const intputrec& record) {
    lv.setReason(row, "");
    jobStarts.notify(row, record);
  };
  events.jobEnded = [this](int row, const JobEnd& end) {
    lv.setReason(row, end.reason);
    jobEnds.notify(row, end);
  };
  driver_->previewActive = [this] { return preview.active; };
}

void Tfm_main::FormCreate() {
  preview = PreviewState{};
  batch.converting = false;
  job.exefile = paths_.folder + "register.dat";
  job.workdir = paths_.folder;
}

std::optional<std::string> Tfm_main::selectProfile(int number) {
  SelectionHooks hooks;
  hooks.showProfileText = [this](const std::string& name) {
    ui.update("profilestext", [&name](UiElement& element) { element.text = name; });
  };
  hooks.refreshEstimates = [this] { refreshOutputSizes(); };
  hooks.showCategoryIcon = [this] { return picker.showCategoryIcon(); };
  const SelectionResult result = ::selectProfile(
      number, SelectionState{currentProfile, quality, store_}, paths_.folder, hooks);
  for (const std::string& warning : result.warnings) seams_.prompter.error(warning);
  if (result.completed) return std::nullopt;
  seams_.prompter.error(result.error);
  return result.error;
}

bool Tfm_main::click(std::string_view control) {
  if (const std::optional<Command> command = commandFor(ClickSource::Control, control)) {
    (this->**command)();
    return true;
  }
  const ProfilePicker::Click picked = picker.click(control);
  if (picked.select > 0) selectProfile(picked.select);
  return picked.handled;
}

void Tfm_main::bt_startClick() {
  const UiElement* edit = ui.find("ed_output");
  driver_->bt_startClick(edit != nullptr ? edit->text : std::string());
}

void Tfm_main::bt_imagesClick() {
  if (!preview.active) return;
  const UiElement* edit = ui.find("ed_output");
  // The picture on the panel, to the millisecond: the time text runs behind it while playing.
  driver_->takeSnapshot(edit != nullptr ? edit->text : std::string(), preview.currentIndex,
                        secondsText(PreviewController::position()));
}

void Tfm_main::bt_pauseClick() {
  driver_->bt_pauseClick();
}

void Tfm_main::Bt_ConvertstopClick() {
  driver_->stop();
}

void Tfm_main::showProgress(int32_t value, const std::string& consoleLine) {
  convertFill.show(ui, value);
  ui.update("hint", [&consoleLine](UiElement& element) { element.text = consoleLine; });
}

void Tfm_main::refreshOutputSizes() {
  ::refreshOutputSizes(lv, currentProfile, selectionOf(quality));
}

void Tfm_main::refreshControlStates() {
  const ControlFacts facts{lv.count(), lv.firstSelected() >= 0, preview.active, batch.converting};
  applyControlStates(ui, facts);
  applyControlStates(cutterUi, facts);  // the trim window's seek bar
  // A preview that ends or starts again is no longer paused.
  showPreviewPaused(ui, preview.paused);
}
