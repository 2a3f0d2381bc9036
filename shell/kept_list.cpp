/*
 * Snapshots the job list's rows and turns them to and from JSON text, so they can be shown again
 * after a restart. keptRowsOf copies each row with its probed info and trim window, drops the
 * selection and attaches a running job's output name. keptListText writes every snapshot through
 * rowObject, and parseKeptList reads them back through rowFrom, turning JSON exceptions and a
 * wrongly shaped document into a Problem. The probed resolution is not written but restored from
 * the frame-size cell.
 */
#include "shell/kept_list.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

/// The keys of a row's object, with the member each one holds.
constexpr const char* kPath = "path";
constexpr const char* kTitle = "title";
constexpr const char* kChecked = "checked";
constexpr const char* kFrameSize = "frame_size";
constexpr const char* kTime = "time";
constexpr const char* kOutputSize = "output_size";
constexpr const char* kStatus = "status";
constexpr const char* kReason = "reason";
constexpr const char* kDuration = "duration";
constexpr const char* kVideoBitrate = "video_bitrate";
constexpr const char* kAudioBitrate = "audio_bitrate";
constexpr const char* kVideoFormat = "video_format";
constexpr const char* kAudioFormat = "audio_format";
constexpr const char* kSampleRate = "sample_rate";
constexpr const char* kChannels = "channels";
constexpr const char* kFrameRate = "frame_rate";
constexpr const char* kFullSeconds = "full_seconds";
constexpr const char* kTrimStart = "trim_start";
constexpr const char* kTrimEnd = "trim_end";
constexpr const char* kUnfinishedOutput = "unfinished_output";

// Every cell, info property and trim value goes under its own key; info.resolution is left out
// because rowFrom takes it from the frame-size cell.
json rowObject(const KeptRow& kept) {
  const JobRow& row = kept.row;
  const Toriginalinfo& info = kept.info;
  json object = {
      {kPath, info.filename},
      {kTitle, row.cells[kColumnTitle]},
      {kChecked, row.checked},
      {kFrameSize, row.cells[kColumnSize]},
      {kTime, row.cells[kColumnTime]},
      {kOutputSize, row.cells[kColumnOutputSize]},
      {kStatus, row.cells[kColumnStatus]},
      {kReason, row.reason},
      {kDuration, info.duration},
      {kVideoBitrate, info.videobit},
      {kAudioBitrate, info.audiobit},
      {kVideoFormat, info.videoformat},
      {kAudioFormat, info.audioformat},
      {kSampleRate, info.sample},
      {kChannels, info.channels},
      {kFrameRate, info.frame},
      {kFullSeconds, kept.window.fullseconds},
      {kTrimStart, kept.window.startseconds},
      {kTrimEnd, kept.window.endseconds},
  };
  // Omitted for a row that was not running, so rowFrom's default gives it back as empty.
  if (!kept.unfinishedOutput.empty()) object[kUnfinishedOutput] = kept.unfinishedOutput;
  return object;
}

/// A row from its object; a missing key other than the path takes the empty value, a value of
/// the wrong kind throws.
KeptRow rowFrom(const json& object) {
  KeptRow kept;
  JobRow& row = kept.row;
  Toriginalinfo& info = kept.info;
  // at() throws for a missing path, unlike the value() reads below; parseKeptList catches that and
  // reports it.
  info.filename = object.at(kPath).get<std::string>();
  row.cells[kColumnTitle] = object.value(kTitle, std::string());
  row.checked = object.value(kChecked, false);
  row.cells[kColumnSize] = object.value(kFrameSize, std::string());
  row.cells[kColumnTime] = object.value(kTime, std::string());
  row.cells[kColumnOutputSize] = object.value(kOutputSize, std::string());
  row.cells[kColumnStatus] = object.value(kStatus, std::string());
  row.reason = object.value(kReason, std::string());
  // The resolution equals the frame-size cell, since rowObject never writes it on its own.
  info.resolution = row.cells[kColumnSize];
  info.duration = object.value(kDuration, std::string());
  info.videobit = object.value(kVideoBitrate, std::string());
  info.audiobit = object.value(kAudioBitrate, std::string());
  info.videoformat = object.value(kVideoFormat, std::string());
  info.audioformat = object.value(kAudioFormat, std::string());
  info.sample = object.value(kSampleRate, std::string());
  info.channels = object.value(kChannels, std::string());
  info.frame = object.value(kFrameRate, std::string());
  kept.window.fullseconds = object.value(kFullSeconds, int32_t{0});
  kept.window.startseconds = object.value(kTrimStart, int32_t{0});
  kept.window.endseconds = object.value(kTrimEnd, int32_t{0});
  kept.unfinishedOutput = object.value(kUnfinishedOutput, std::string());
  return kept;
}

}  // namespace

std::vector<KeptRow> keptRowsOf(const JobList& list, const std::map<int, std::string>& running) {
  std::vector<KeptRow> rows;
  rows.reserve(static_cast<size_t>(list.count()));
  for (int index = 0; index < list.count(); ++index) {
    // The keys of running are row indices counted from 0, the same index used here for row, info
    // and window.
    KeptRow kept{list.row(index), list.info(index), list.window(index), {}};
    // The selection is not kept, so every restored row starts unselected.
    kept.row.selected = false;
    if (const auto found = running.find(index); found != running.end()) {
      kept.unfinishedOutput = found->second;
    }
    rows.push_back(std::move(kept));
  }
  return rows;
}

std::string keptListText(const std::vector<KeptRow>& rows) {
  json array = json::array();
  for (const KeptRow& row : rows) array.push_back(rowObject(row));
  const json list = {{"rows", std::move(array)}};
  // One space of indent per level, non-ASCII bytes written as they are rather than escaped,
  // invalid UTF-8 replaced instead of throwing, and a final newline.
  return list.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

std::expected<std::vector<KeptRow>, Problem> parseKeptList(std::string_view text) {
  try {
    const json list = json::parse(text);
    // at() throws when the text is not an object or has no "rows" key; both end in the catch
    // below.
    const json& objects = list.at("rows");
    if (!objects.is_array()) return std::unexpected(Problem{"", "\"rows\" is not a list"});
    std::vector<KeptRow> rows;
    // An empty array gives an empty list; the first non-object row rejects the whole text, not
    // just that row.
    for (const json& object : objects) {
      if (!object.is_object()) return std::unexpected(Problem{"", "a row is not an object"});
      rows.push_back(rowFrom(object));
    }
    return rows;
  } catch (const json::exception& error) {
    return std::unexpected(Problem{"", error.what()});
  }
}
