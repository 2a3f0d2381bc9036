/*
 * Runs the intake of source paths through side-by-side probes, and trims every row at once.
 * `addSources` hands `probeSideBySide` four callbacks that share the per-source `intakes` and
 * probe counts: `request` checks the file and builds the probe, `ended` settles a probe's result
 * or asks for one retry, `take` turns a settled source into a row or a refusal, and `stopped`
 * halts new probes on cancel or encoder failure. `appendIntakeRow` builds each added row, and
 * `trimEvery` clamps every row's window or refuses the row.
 */
#include <algorithm>

#include "conversion/conversion_session.h"
#include "conversion/job_record.h"
#include "conversion/source_intake.h"
#include "model/time_text.h"

namespace {

enum class IntakeOutcome { Added, Refused, EncoderFailed };

/// Where the intake of one source stands once it is settled.
struct Intake {
  IntakeOutcome outcome = IntakeOutcome::Refused;
  std::string reason;            ///< why, when not added
  std::optional<IntakeRow> row;  ///< what is added, when added
};

/// What the ended probe of `path` makes of it.
Intake intakeOf(const std::string& path, const MediaProbe& probe) {
  // A probe whose encoder never started is settled as EncoderFailed, which `take` reports once
  // before ending the intake.
  if (const std::optional<Problem>& failed = probe.startProblem())
    return Intake{IntakeOutcome::EncoderFailed, problemText(*failed), std::nullopt};
  std::optional<IntakeRow> row = intakeFromProbe(path, probe.result());
  if (!row)
    return Intake{IntakeOutcome::Refused, refusalReason(path, probe.lastLine()), std::nullopt};
  return Intake{IntakeOutcome::Added, {}, std::move(row)};
}

}  // namespace

// The output size is estimated from the profile and quality picks current at the moment the row is
// added.
void ConversionSession::appendIntakeRow(IntakeRow intake) {
  JobRow row;
  row.cells[kColumnTitle] = intake.title;
  row.cells[kColumnSize] = intake.info.resolution;
  row.cells[kColumnTime] = intake.info.duration;
  row.cells[kColumnOutputSize] = estimatedOutputSize(intake.info, profile, selectionOf(quality));
  row.cells[kColumnStatus] = kWaitingStatusText;
  row.checked = true;
  list.append(std::move(row), std::move(intake.info), intake.window);
}

IntakeReport ConversionSession::addSources(const std::vector<std::string>& paths) {
  IntakeReport report;
  // A second call while an intake runs returns an empty report and leaves the list and the events
  // untouched.
  if (adding_) return report;
  adding_ = true;
  cancelling_ = false;
  const int total = static_cast<int>(paths.size());
  int taken = 0;
  bool encoderFailed = false;
  std::vector<Intake> intakes(paths.size());
  // Counted so that `ended` allows exactly one retry: after a first refusal the count is 1 and the
  // source is probed again, and after a second it is 2 and the source stays refused.
  std::vector<int> probes(paths.size(), 0);  // probes asked for each source so far
  events.intake.notify(IntakeCount{0, total, true});

  ProbeSteps steps;
  steps.request = [&](size_t source) -> std::optional<ProbeRequest> {
    ++probes[source];
    if (const std::expected<void, Problem> checked = checkSourceFile(seams_.files, paths[source]);
        !checked) {
      // A source that fails the file check is refused without any probe, so it gets no retry.
      intakes[source] = Intake{IntakeOutcome::Refused, problemText(checked.error()), std::nullopt};
      return std::nullopt;
    }
    return ProbeRequest{job.exefile, paths[source], job.workdir};
  };
  steps.ended = [&](size_t source, const MediaProbe& probe) {
    const Intake& intake = intakes[source] = intakeOf(paths[source], probe);
    // Once set, it stays set, so `stopped` starts no further probe.
    encoderFailed = encoderFailed || intake.outcome == IntakeOutcome::EncoderFailed;
    // A refusal may be passing (a file still being written): one more probe, unless cancelled.
    return intake.outcome != IntakeOutcome::Refused || probes[source] > 1 || cancelling_;
  };
  steps.take = [&](size_t source) {
    Intake& intake = intakes[source];
    if (intake.outcome == IntakeOutcome::EncoderFailed) {
      // Every further source would fail the same way: one message about the encoder.
      report.encoderProblem = Problem{"", "The encoder " + job.exefile + " cannot be started (" +
                                              intake.reason + "), so no file can be added."};
      seams_.prompter.error(problemText(*report.encoderProblem));
      // Returning false ends the taking, and this source counts neither as added nor as refused.
      return false;
    }
    if (intake.outcome == IntakeOutcome::Added) {
      appendIntakeRow(std::move(*intake.row));
      ++report.added;
    } else {
      report.refused.push_back(Refusal{paths[source], std::move(intake.reason)});
    }
    events.intake.notify(IntakeCount{++taken, total, true});
    return true;
  };
  steps.stopped = [&] { return cancelling_ || encoderFailed; };
  probeSideBySide(seams_.processes, seams_.ui, paths.size(), probesAtOnce, steps);

  // A stop that comes after every source is taken does not count as a cancel.
  report.cancelled = cancelling_ && taken < total;
  adding_ = false;
  cancelling_ = false;
  events.intake.notify(IntakeCount{taken, total, false});
  return report;
}

void ConversionSession::trimEvery(std::optional<int32_t> start, std::optional<int32_t> end) {
  // With neither time given, no row changes and nothing is told.
  if (!start && !end) return;
  for (int row = 0; row < list.count(); ++row) {
    const TimeWindow& trim = list.window(row);
    const int32_t from = start.value_or(0);
    int32_t to = end.value_or(trim.fullseconds);
    // A row of unknown length (fullseconds 0) keeps the given end, while a known length caps it:
    // an end of 30 on a 5-second row becomes 5.
    if (trim.fullseconds > 0) to = std::min(to, trim.fullseconds);
    if (from < to) {
      list.setTrim(row, from, to);
      continue;
    }
    // With start 10 and end 20 on a 5-second row, the end becomes 5 and 10 is not before 5, so
    // only this row is unchecked and told as Refused.
    list.setChecked(row, false);
    events.jobEnded.notify(row, JobEnd{JobStatus::Refused,
                                       "the start " + hhmmssFromSeconds(from) +
                                           " is not before the end " + hhmmssFromSeconds(to),
                                       0, 0});
  }
}
