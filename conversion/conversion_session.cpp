/*
 * Ties the batch driver, the meter, the job list and the quality picks together for the window.
 * Each driver event first updates the meter or the sleep lock, then goes out through the session's
 * own events, with times left added. Output-size estimates are refreshed when a row's length, a
 * quality pick other than the channel count, or the finish action changes, but not while a profile
 * is being selected. When converting ends, the sleep lock is dropped. After a user stop, every
 * checked row past the furthest row reached is also reported as skipped.
 */
#include "conversion/conversion_session.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "conversion/job_record.h"
#include "model/time_text.h"
#include "platform/path_text.h"

ConversionSession::ConversionSession(SessionSeams seams, QualityStore store,
                                     std::string programFolder)
    : seams_(seams),
      programFolder_(std::move(programFolder)),
      store_(std::move(store)),
      driver_(BatchContext{list, profile, quality, job, seams.processes, batch, seams.prompter,
                           seams.shell, seams.texts, seams.files}) {
  job.exefile = programFolder_ + "register.dat";
  job.workdir = programFolder_;
  // A steady clock, so the meter's paces are unaffected by changes to the wall clock.
  clock = [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  batch.observers.add([this](BatchChange change) { batchChanged(change); });
  connectDriver();
  connectOutputSizes();
}

void ConversionSession::connectOutputSizes() {
  list.observers.add([this](const JobListChange& change) {
    // A row's "Time" cell is its length: a trim changed it.
    if (change.kind != JobListChange::Kind::Cell || change.column != kColumnTime) return;
    const QualitySelection picks = selectionOf(quality);
    for (int row = change.first; row <= change.last; ++row) {
      list.setCell(row, kColumnOutputSize, estimatedOutputSize(list.info(row), profile, picks));
    }
  });
  quality.observers.add([this](QualityList which) {
    // The channel count does not change the estimate.
    if (!selecting_ && which != QualityList::channel) refreshOutputSizes();
  });
}

void ConversionSession::connectDriver() {
  BatchEvents& driven = driver_.events;
  driven.reported = [this](int row, int32_t value, double reachedSeconds) {
    // The meter is fed first, so the time left passed on already includes this report.
    meter_.report(row, clock(), reachedSeconds);
    events.reported.notify(row, value, meter_.timeLeft(row));
  };
  driven.progress = [this](int row, int32_t value, const std::string& line) {
    tellProgress(row, value, line);
  };
  driven.rowStatus = [this](int row, JobStatus status, int32_t progress) {
    events.rowStatus.notify(row, status, progress);
  };
  driven.pauseChanged = [this](bool paused) {
    if (paused) {
      meter_.pause(clock());
    } else {
      meter_.resume(clock());
    }
    events.pauseChanged.notify(paused);
  };
  driven.jobStarted = [this](int row, const intputrec& record) {
    // reachedRow_ holds the furthest row started or ended, so a stop knows which rows never ran.
    reachedRow_ = std::max(reachedRow_, row);
    // The new lock is taken before the previous one goes, so the machine never may sleep
    // between two jobs.
    awake_ = seams_.sleep.inhibit("Converting " + std::string(fileNameOf(record.infile)));
    meter_.startJob(row, record.duration, waitingSeconds(row));
    events.jobStarted.notify(row, record);
  };
  driven.jobEnded = [this](int row, const JobEnd& end) {
    reachedRow_ = std::max(reachedRow_, row);
    meter_.endJob(row);
    events.jobEnded.notify(row, end);
  };
  // A preview counts as active only when a check is set and that check returns true.
  driver_.previewActive = [this] { return previewActive && previewActive(); };
}

void ConversionSession::tellProgress(int row, int32_t value, const std::string& line) {
  const int running = driver_.runningJobs();
  BatchProgress shown{value, line, 0, meter_.timeLeft(row)};
  // With several files at once the bar follows the whole batch, and the hint sums it up: the
  // jobs' own lines would take turns too fast to read.
  if (driver_.filesAtOnce() > 1 && running > 0)
    shown = {meter_.progress(), "", running, shown.left};
  events.progress.notify(shown);
}

void ConversionSession::batchChanged(BatchChange change) {
  // A finish action stored by the settings dialog's OK re-estimates every row.
  if (change == BatchChange::FinishAction) refreshOutputSizes();
  // Only the end of converting goes further; a start or any other change stops here.
  if (change != BatchChange::Converting || batch.converting) return;
  awake_.reset();
  // std::exchange clears the flag, so each stop reports the skipped rows once.
  if (std::exchange(stopping_, false)) {
    for (int row = reachedRow_ + 1; row < list.count(); ++row) {
      if (list.row(row).checked)
        events.jobEnded.notify(row, JobEnd{JobStatus::Skipped, kBatchStoppedReason, 0, 0});
    }
  }
  events.batchEnded.notify();
}

std::expected<void, Problem> ConversionSession::selectProfile(int number, SelectionHooks hooks) {
  hooks.refreshEstimates = [this] { refreshOutputSizes(); };
  // While this flag is set, the quality observer skips its per-pick refreshes, and the
  // refreshEstimates hook does the refreshing instead.
  selecting_ = true;
  const SelectionOutcome result =
      ::selectProfile(number, SelectionState{profile, quality, store_}, programFolder_, hooks);
  selecting_ = false;
  for (const Problem& warning : result.warnings) seams_.prompter.error(problemText(warning));
  if (!result.done) seams_.prompter.error(problemText(result.done.error()));
  return result.done;
}

void ConversionSession::start(std::string_view outputFolderText) {
  // A start during a conversion is ignored, so the meter and reachedRow_ are reset only for a new
  // batch.
  if (batch.converting) return;
  meter_.startBatch();
  reachedRow_ = -1;
  driver_.bt_startClick(outputFolderText);
}

void ConversionSession::pause() {
  driver_.bt_pauseClick();
}

void ConversionSession::stop() {
  // While files are being added, a stop only cancels the adding and leaves the batch alone.
  if (adding_) {
    cancelling_ = true;
    return;
  }
  // Only a stop during a conversion marks the remaining rows to be reported as skipped when
  // converting ends.
  stopping_ = batch.converting;
  driver_.stop();
}

void ConversionSession::takeSnapshot(std::string_view outputFolderText, int row,
                                     std::string_view shownTime) {
  driver_.takeSnapshot(outputFolderText, row, shownTime);
}

double ConversionSession::waitingSeconds(int row) const {
  double seconds = 0;
  // Example: after row 2, with rows 3 and 5 checked at 00:01:00 and 00:02:00, the result is 180 s.
  for (int waiting = row + 1; waiting < list.count(); ++waiting) {
    if (list.row(waiting).checked) seconds += secondsFromHhmmss(list.info(waiting).duration);
  }
  return seconds;
}

void ConversionSession::refreshOutputSizes() {
  ::refreshOutputSizes(list, profile, selectionOf(quality));
}
