#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "conversion/intputrec.h"
#include "conversion/job_status.h"

/// How one job of a batch ended.
struct JobEnd {
  JobStatus status = JobStatus::Finish;  ///< Finish, Error or Stop
  /// Why an Error: the encoder's line that names the fault, or why the job could not start
  /// (no output folder, no free name, a record that cannot be filled, no encoder). Empty
  /// otherwise.
  std::string reason;
  double reachedSeconds = 0;  ///< the output time the encoder last reported
  int32_t lengthSeconds = 0;  ///< the job's length in whole seconds
};

/// What a batch tells the window while it runs; the window decides how each shows. Every
/// member may be empty. All are called on the user-interface thread. Whether a batch converts
/// is told by the batch state's observers.
struct BatchEvents {
  /// The encoder of `row`'s job reported progress: its value in hundredths of a percent and the
  /// output time it reached, in seconds. Told before `progress` and the row's status.
  std::function<void(int row, int32_t value, double reachedSeconds)> reported;
  /// A job's progress moved, or the display is to be emptied (value 0) as `row`'s job ended:
  /// the value in hundredths of a percent and the console line to show with it (the reason of
  /// an Error at the end). A still image's progress is told for row -1.
  std::function<void(int row, int32_t value, const std::string& consoleLine)> progress;
  /// A row's status changed: Running or Paused with its progress in hundredths of a percent,
  /// or its end (Finish, Error or Stop).
  std::function<void(int row, JobStatus status, int32_t progress)> rowStatus;
  /// The conversion was halted (true) or continues (false).
  std::function<void(bool paused)> pauseChanged;
  /// A job's encoder was started for `row` with this record.
  std::function<void(int row, const intputrec& record)> jobStarted;
  /// A job ended, or could not start (then Error with its reason); see JobEnd.
  std::function<void(int row, const JobEnd& end)> jobEnded;
};
