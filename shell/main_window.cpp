#include "shell/main_window.h"

#include <array>
#include <string_view>

#include "conversion/job_list_edit.h"
#include "conversion/job_record.h"
#include "shell/control_states.h"

namespace {

/// Ordinary controls beyond those of the control states: they exist whatever the skin holds.
constexpr std::array<std::string_view, 4> kOtherControls{"lv", "edt_tit", "ed_output", "pl_play"};

QualityStore storeFor(Persistence persistence, const ProgramPaths& paths) {
  if (persistence == Persistence::None) return QualityStore::defaultsOnly();
  return QualityStore(qualityStoreFileName(paths.baseName));
}

}  // namespace

Tfm_main::Tfm_main(Seams seams, ProgramPaths paths, Persistence persistence)
    : seams_(seams),
      paths_(std::move(paths)),
      persistence_(persistence),
      store_(storeFor(persistence, paths_)),
      probe_(seams.processes) {
  for (std::string_view name : controlStateNames()) ui.add(std::string(name));
  for (std::string_view name : kOtherControls) ui.add(std::string(name));
  ui.find("Pause1")->text = kPauseCaption;
  ui.find("edt_tit")->visible = false;

  language_ = std::make_unique<LanguageTable>(paths_, ui, seams_.prompter,
                                              [this] { return batch.converting; });
  runner_ = std::make_unique<ConversionRunner>(seams_.processes, ui, lv, batch);
  runner_->refreshControlStates = [this] { refreshControlStates(); };
  driver_ = std::make_unique<BatchDriver>(lv, ui, job, *runner_, batch, seams_.prompter,
                                          seams_.shell, *language_);
  driver_->fillJob = [this](int row, const std::string& output) { return fillJob(row, output); };
  driver_->profileExtension = [this] { return currentProfile.extension(); };
  driver_->previewActive = [this] { return preview.active; };
  driver_->refreshControlStates = [this] { refreshControlStates(); };
  quality.onQualityChange = [this] { refreshOutputSizes(); };
  FormCreate();
}

const std::vector<FileFilter>& Tfm_main::openDialogFilters() {
  static const std::vector<FileFilter> filters{
      {"All Support Format",
       "*.avi;*.mpg;*.mpeg;*.wmv;*.asf;*.asx;*.mov;*.dat;*.qt;*.vob;*.3gp;*.3g2;*.mp4;*.m4v;*.rm;"
       "*.rmvb;*.ram;*.mkv;*.flv;*.mjpg;*.mjpeg;*.ts;*.m2ts;*.h264;*.xwmv;*.yuv;"},
      {"WMV Format(*.wmv;*.asf;*.asx;)", "*.wmv;*.asf;*.asx;"},
      {"MPEG Format(*.mpg;*.mpeg;)", "*.mpg;*.mpeg;"},
      {"AVI Format(*.avi;)", "*.avi;"},
      {"Quick Time Format(*.qt;*.mov;)", "*.qt;*.mov;"},
      {"VCD Format(*.dat;)", "*.dat;"},
      {"MP4 Format(*.mp4;*.m4v;*.m4a)", "*.mp4;*.m4v;*m4a;"},
      {"DVD Format(*.vob)", "*.vob;"},
      {"3GP Format(*.3gp)", "*.3gp;"},
      {"RM Format(*.rm;*.rmvb;*.ram;)", "*.rm;*.rmvb;*.ram;"},
      {"FLV Format(*.flv;)", "*.flv;"},
      {"All File(*.*)", "*.*;"},
  };
  return filters;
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
    ui.update("profilestext", [&name](UiElement& element) {
      element.text = name;
      ++element.repaints;
    });
  };
  hooks.refreshEstimates = [this] { refreshOutputSizes(); };
  const SelectionResult result = ::selectProfile(
      number, SelectionState{currentProfile, quality, store_}, paths_.folder, hooks);
  if (result.completed) return std::nullopt;
  seams_.prompter.error(result.error);
  return result.error;
}

std::optional<std::string> Tfm_main::fillJob(int row, const std::string& outputPath) {
  const QualitySelection picks = selectionOf(quality);
  JobRecordResult result = fillJobRecord(
      job, JobInputs{lv.info[row], lv.windows[row], currentProfile, picks}, outputPath);
  if (!result.record) return result.error;
  job = std::move(*result.record);
  return std::nullopt;
}

void Tfm_main::refreshOutputSizes() {
  ::refreshOutputSizes(lv, currentProfile, selectionOf(quality));
}

void Tfm_main::refreshControlStates() {
  applyControlStates(
      ui, ControlFacts{lv.count(), firstSelectedJob(lv) >= 0, preview.active, batch.converting});
}
