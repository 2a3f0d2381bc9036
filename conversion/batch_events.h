#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "conversion/intputrec.h"

/// How one job of a batch ended.
struct JobEnd {
  std::string status;  ///< "Finish", "Error" or "Stop"
  /// Why an "Error": the encoder's line that names the fault, or why the job could not start
  /// (no output folder, no free name, a record that cannot be filled, no encoder). Empty
  /// otherwise.
  std::string reason;
  double reachedSeconds = 0;  ///< the output time the encoder last reported
  int32_t lengthSeconds = 0;  ///< the job's length in whole seconds
};

/// What a batch tells the window while it runs; the window decides how each shows. Every
/// member may be empty. All are called on the user-interface thread.
struct BatchEvents {
  /// The running job's progress moved, or the display is to be emptied (value 0): the value
  /// in hundredths of a percent and the console line to show with it.
  std::function<void(int32_t value, const std::string& consoleLine)> progress;
  /// A row's status text changed: a percentage (with " (paused)" while halted), "Finish",
  /// "Error" or "Stop".
  std::function<void(int row, const std::string& status)> rowStatus;
  /// The conversion was halted (true) or continues (false).
  std::function<void(bool paused)> pauseChanged;
  /// The batch started or ended: the converting flag changed.
  std::function<void()> stateChanged;
  /// A job's encoder was started for `row` with this record.
  std::function<void(int row, const intputrec& record)> jobStarted;
  /// A job ended, or could not start (then "Error" with its reason); see JobEnd.
  std::function<void(int row, const JobEnd& end)> jobEnded;
};
