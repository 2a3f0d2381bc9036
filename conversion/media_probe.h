#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/probe_parser.h"
#include "model/problem.h"
#include "platform/dispatcher.h"
#include "platform/process.h"

/// One probe run: the encoder to run, the source to read and the encoder's working folder.
struct ProbeRequest {
  std::string encoderPath;  ///< the encoder: program folder + "register.dat"
  std::string sourcePath;   ///< the source file
  std::string workdir;      ///< working folder of the run: the program folder
};

/// The argv of a probe run: the encoder, "-i" and the source. A relative source is made
/// absolute against the caller's folder first, because the encoder runs in `workdir`; an
/// absolute path also keeps names such as "-x.avi", "-" or "a:b.avi" from being read as
/// options or protocols.
std::vector<std::string> probeArgv(const ProbeRequest& request);

class MediaProbe;

/// The probe's reader: the process facility's reader thread takes the encoder's output from
/// the pipe and hands each chunk to this on the user-interface thread, which runs the parse
/// step on it.
class TtimeProcessor {
 public:
  explicit TtimeProcessor(MediaProbe& probe) : probe_(probe) {}
  void operator()(std::string_view chunk) const;

 private:
  MediaProbe& probe_;
};

/// The probe's waiter: the process facility's waiter thread waits for the encoder's end and,
/// once every chunk has been handed to the reader, hands the end to this on the user-interface
/// thread, which completes the probe and clears the busy flag.
class TtimeClientWaitThread {
 public:
  explicit TtimeClientWaitThread(MediaProbe& probe) : probe_(probe) {}
  void operator()(int exitCode) const;

 private:
  MediaProbe& probe_;
};

/// The media probe: runs the encoder on a source with only an input option and reads the
/// stream information it prints. One probe at a time; every method runs on the user-interface
/// thread, except `busy`, which any thread may poll.
class MediaProbe {
 public:
  explicit MediaProbe(Processes& processes) : processes_(processes) {}

  /// Stops a running probe; no callback of it runs afterwards.
  ~MediaProbe() = default;
  MediaProbe(const MediaProbe&) = delete;
  MediaProbe& operator=(const MediaProbe&) = delete;

  /// Clears the result, sets the busy flag and starts the encoder; returns at once. When the
  /// encoder cannot be started, or the source is a pipe or device, the probe completes at once
  /// with every text empty and `startProblem` saying why. Returns false, changing nothing, while a
  /// probe is busy.
  bool start(const ProbeRequest& request);

  /// The probe busy flag: set by `start`, cleared once every chunk of output has been parsed.
  bool busy() const { return busy_.load(); }

  /// The texts of the last probe; complete once `busy` is false.
  const ProbeResult& result() const { return parse_.result; }

  /// Why the last probe did not run the encoder (it could not be started, or the source is a
  /// pipe or device that would keep it waiting); nothing when it ran.
  const std::optional<Problem>& startProblem() const { return startProblem_; }

  /// The last line the encoder printed about the last probe: its reason when the source
  /// holds nothing it can read.
  const std::string& lastLine() const { return parse_.lastLine; }

 private:
  friend class TtimeProcessor;
  friend class TtimeClientWaitThread;

  Processes& processes_;
  ProbeParse parse_;
  std::optional<Problem> startProblem_;
  std::atomic<bool> busy_{false};
  std::unique_ptr<ChildProcess> child_;
};

/// Starts a probe of `request` and processes events until it has completed, then returns its
/// texts (every text empty when the encoder is missing or fails). Waits first for a probe that
/// is still busy. User-interface thread only.
ProbeResult probeAndWait(MediaProbe& probe, Dispatcher& ui, const ProbeRequest& request);
