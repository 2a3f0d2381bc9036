#pragma once

#include <functional>
#include <optional>
#include <string>

#include "conversion/batch_state.h"
#include "conversion/intputrec.h"
#include "conversion/job_list.h"
#include "conversion/runner.h"
#include "platform/prompter.h"
#include "platform/shell.h"
#include "shell/text_lookup.h"
#include "shell/ui_model.h"

/// Edit box holding the output folder.
inline constexpr const char* kOutputFolderEdit = "ed_output";

/// Status cell texts of a job's end.
inline constexpr const char* kStatusFinish = "Finish";
inline constexpr const char* kStatusError = "Error";

/// Language text shown when a batch is started during a preview.
inline constexpr int kPreviewActiveText = 27;

/// Finish actions of a complete batch.
enum FinishAction : int32_t { kFinishNothing = 0, kFinishOpenFolder = 1, kFinishShutDown = 2 };

/// Fills the job record for `row` with `outputPath`; returns the reason when it cannot.
using FillJob = std::function<std::optional<std::string>(int row, const std::string& outputPath)>;

/// Converts the checked rows of the job list one after the other and carries out the finish
/// action at the end. Runs on the user-interface thread, driven by the start command and the
/// runner's end of each run.
class BatchDriver {
 public:
  /// Wires itself to the runner's end of a run. The references must outlive the driver.
  BatchDriver(JobList& list, UiModel& ui, intputrec& record, ConversionRunner& runner,
              BatchState& batch, Prompter& prompter, Shell& shell, TextLookup& texts);

  FillJob fillJob;                                ///< fills `record` for a row
  std::function<std::string()> profileExtension;  ///< extension of the chosen profile (".mp4")
  std::function<bool()> previewActive;            ///< whether a preview plays now
  std::function<void()> refreshControlStates;     ///< re-derives the enabled controls

  /// The start command (`bt_startClick`, `Convert1Click`, `Convert2Click`, "converter"):
  /// refuses during a preview (text 27) and without a checked row, else starts the first
  /// checked row's job.
  void bt_startClick();

  /// The end of a run: marks the current row "Finish" (or "Error" when the encoder failed),
  /// starts the next checked row, or ends the batch and runs the finish action. After a stop
  /// (the current row lies past the list) it only ends the converting state.
  void JvCreateProcessTerminate(int exitCode);

 private:
  void startJob(int row);
  void endBatch(int32_t currentRow);
  std::optional<int> nextCheckedRow(int after) const;
  void runFinishAction();

  JobList& list_;
  UiModel& ui_;
  intputrec& record_;
  ConversionRunner& runner_;
  BatchState& batch_;
  Prompter& prompter_;
  Shell& shell_;
  TextLookup& texts_;
};
