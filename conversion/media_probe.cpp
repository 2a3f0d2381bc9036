#include "conversion/media_probe.h"

#include <filesystem>
#include <utility>

#include "platform/utf8_path.h"

std::vector<std::string> probeArgv(const ProbeRequest& request) {
  // A path from the root is passed as it is: on Windows one without a drive (\media\x.avi) is
  // then read on the drive the encoder runs on, not given another name by this program.
  const std::filesystem::path source = pathFromUtf8(request.sourcePath);
  if (source.has_root_directory()) return {request.encoderPath, "-i", request.sourcePath};
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(source, error);
  return {request.encoderPath, "-i", error ? request.sourcePath : utf8FromPath(absolute)};
}

void TtimeProcessor::operator()(std::string_view chunk) const {
  parseProbeChunk(probe_.parse_, chunk);
}

void TtimeClientWaitThread::operator()(int /*exitCode*/) const {
  finishProbeParse(probe_.parse_);
  probe_.busy_.store(false);
}

bool MediaProbe::start(const ProbeRequest& request) {
  if (busy_.load()) return false;
  // The previous child has ended (the flag is clear); dropping it releases its threads.
  child_.reset();
  parse_ = ProbeParse{};
  startProblem_.reset();
  busy_.store(true);
  // The encoder would wait forever on a pipe nobody writes or on a device that never ends.
  std::error_code error;
  const auto status = std::filesystem::status(pathFromUtf8(request.sourcePath), error);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
      !std::filesystem::is_directory(status)) {
    startProblem_ = Problem{request.sourcePath, "not a regular file"};
    busy_.store(false);
    return true;
  }
  ProcessOptions options{probeArgv(request), request.workdir, false};
  StartResult started = processes_.start(
      options, ProcessCallbacks{TtimeProcessor(*this), TtimeClientWaitThread(*this)});
  if (!started) {
    startProblem_ = std::move(started.error());
    busy_.store(false);
    return true;
  }
  child_ = std::move(*started);
  return true;
}

ProbeResult probeAndWait(MediaProbe& probe, Dispatcher& ui, const ProbeRequest& request) {
  while (!probe.start(request)) ui.waitAndProcessEvents();
  while (probe.busy()) ui.waitAndProcessEvents();
  return probe.result();
}
