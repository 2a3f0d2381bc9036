#include <algorithm>
#include <filesystem>

#include "conversion/conversion_session.h"
#include "conversion/job_record.h"
#include "conversion/source_intake.h"
#include "model/time_text.h"

namespace {

std::string fileNameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

}  // namespace

ConversionSession::Intake ConversionSession::intakeOne(const std::string& path) {
  if (const std::expected<void, Problem> checked = checkSourceFile(seams_.files, path); !checked) {
    return Intake{IntakeOutcome::Refused, problemText(checked.error())};
  }
  const ProbeResult probe =
      probeAndWait(probe_, seams_.ui, ProbeRequest{job.exefile, path, job.workdir});
  if (const std::optional<Problem>& failed = probe_.startProblem())
    return Intake{IntakeOutcome::EncoderFailed, problemText(*failed)};
  std::optional<IntakeRow> intake = intakeFromProbe(path, probe);
  if (!intake) return Intake{IntakeOutcome::Refused, refusalReason(path, probe_.lastLine())};

  JobRow row;
  row.cells[kColumnTitle] = intake->title;
  row.cells[kColumnSize] = intake->info.resolution;
  row.cells[kColumnTime] = intake->info.duration;
  row.cells[kColumnOutputSize] = estimatedOutputSize(intake->info, profile, selectionOf(quality));
  row.cells[kColumnStatus] = kWaitingStatusText;
  row.checked = true;
  list.append(std::move(row), std::move(intake->info), intake->window);
  return Intake{IntakeOutcome::Added, {}};
}

IntakeReport ConversionSession::addSources(const std::vector<std::string>& paths) {
  IntakeReport report;
  if (adding_) return report;
  adding_ = true;
  for (const std::string& path : paths) {
    seams_.ui.processEvents();
    Intake intake = intakeOne(path);
    if (intake.outcome == IntakeOutcome::Refused) intake = intakeOne(path);
    if (intake.outcome == IntakeOutcome::Added) {
      ++report.added;
      continue;
    }
    if (intake.outcome == IntakeOutcome::EncoderFailed) {
      // Every further source would fail the same way: one message about the encoder.
      report.encoderProblem = Problem{"", "The encoder " + job.exefile + " cannot be started (" +
                                              intake.reason + "), so no file can be added."};
      seams_.prompter.error(problemText(*report.encoderProblem));
      break;
    }
    // The shown text is kept as spelled: see GLOSSARY.md.
    seams_.prompter.information(fileNameOf(path) + " is not support! (" + intake.reason + ")");
    report.refused.push_back(Refusal{path, std::move(intake.reason)});
  }
  adding_ = false;
  return report;
}

void ConversionSession::trimEvery(std::optional<int32_t> start, std::optional<int32_t> end) {
  if (!start && !end) return;
  for (int row = 0; row < list.count(); ++row) {
    const TimeWindow& trim = list.window(row);
    const int32_t from = start.value_or(0);
    int32_t to = end.value_or(trim.fullseconds);
    if (trim.fullseconds > 0) to = std::min(to, trim.fullseconds);
    if (from < to) {
      list.setTrim(row, from, to);
      continue;
    }
    list.setChecked(row, false);
    events.jobEnded.notify(row, JobEnd{JobStatus::Refused,
                                       "the start " + hhmmssFromSeconds(from) +
                                           " is not before the end " + hhmmssFromSeconds(to),
                                       0, 0});
  }
}
