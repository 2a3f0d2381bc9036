/*
 * Prepares sources for the job list. checkSourceFile vets a path through Files before the encoder
 * runs, and refusalReason trims the encoder's complaint. intakeFromProbe turns the probe's texts
 * into a row with a title, filled-in rates and a window spanning the whole duration.
 */
#include "conversion/source_intake.h"

#include "model/text.h"
#include "model/time_text.h"
#include "platform/path_text.h"

namespace {

/// The rate as decimal text, or `fallback` when it is not a positive integer.
std::string rateText(std::string_view rate, const char* fallback) {
  const std::optional<int64_t> value = parseInteger(rate);
  // Zero, a negative value, or text parseInteger rejects all give fallback.
  if (!value || *value <= 0) return fallback;
  return std::to_string(*value);
}

}  // namespace

std::expected<void, Problem> checkSourceFile(Files& files, const std::string& path) {
  const std::expected<FileStatus, Problem> status = files.stat(path);
  // Only the reason of the failed stat is carried into the Problem.
  if (!status) return std::unexpected(Problem{"", status.error().why});
  if (status->kind == FileKind::Folder) return std::unexpected(Problem{"", "Is a directory"});
  if (status->kind != FileKind::File) return std::unexpected(Problem{"", "not a regular file"});
  if (!status->readable) return std::unexpected(Problem{"", "Permission denied"});
  return {};
}

std::string refusalReason(std::string_view path, std::string_view encoderLastLine) {
  if (encoderLastLine.empty()) return "the encoder found nothing it can convert";
  const std::string prefix = std::string(path) + ": ";
  // Only a leading "<path>: " for this path is removed; a line naming another path stays whole.
  if (encoderLastLine.starts_with(prefix)) encoderLastLine.remove_prefix(prefix.size());
  return std::string(encoderLastLine);
}

std::string titleOf(std::string_view path) {
  std::string_view name = fileNameOf(path);
  // Only the last dot counts, so "my.video.mp4" gives "my.video"; a name without a dot stays
  // whole.
  const size_t dot = name.find_last_of('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  return std::string(name);
}

std::optional<IntakeRow> intakeFromProbe(std::string_view path, const ProbeResult& probe) {
  const std::optional<int64_t> total = parseInteger(probe.totalRate);
  if (!total) return std::nullopt;

  std::string videoRate = probe.videoRate;
  std::string audioRate = probe.audioRate;
  if (videoRate.empty()) {
    const std::optional<int64_t> audio = parseInteger(audioRate);
    // The video rate is filled before the audio rate. With total 900 and neither rate, video
    // becomes 900, audio 900 - 900 = 0, and then 128.
    videoRate = std::to_string(audio ? *total - *audio : *total);
  }
  if (audioRate.empty()) {
    const std::optional<int64_t> video = parseInteger(videoRate);
    audioRate = std::to_string(video ? *total - *video : 0);
  }
  if (audioRate == "0") audioRate = "128";

  IntakeRow row;
  row.title = titleOf(path);
  Toriginalinfo& info = row.info;
  info.filename = path;
  info.resolution = probe.frameSize.empty() ? "320x240" : probe.frameSize;
  // A negative derived rate falls back here: total 100 less audio 128 is -28, which gives 768.
  info.videobit = rateText(videoRate, "768");
  info.audiobit = rateText(audioRate, "128");
  info.duration = probe.duration;
  info.audioformat = probe.audioCodec;
  info.sample = probe.sampleRate;
  info.channels = probe.channelLayout;
  info.videoformat = probe.videoCodec;
  info.frame = probe.frameRate;
  // For "00:01:23" this gives 83, so the window is full 83, start 0, end 83.
  const int32_t seconds = secondsFromHhmmss(probe.duration);
  row.window = TimeWindow{seconds, 0, seconds};
  return row;
}
