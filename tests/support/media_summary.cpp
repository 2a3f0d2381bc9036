/*
 * Reads a media file's flat key/value map from `mediaValues` and picks out the format fields and
 * the first video and audio stream. Stream keys look like "streams.stream.N.codec_type"; a stream
 * is found by walking N up from 0 until a codec type is missing. Any value that is absent comes
 * back as an empty string.
 */
#include "tests/support/media_summary.h"

#include <map>
#include <string_view>

#include "tests/support/media_values.h"

namespace {

std::string valueOf(const std::map<std::string, std::string>& values, const std::string& key) {
  const auto found = values.find(key);
  return found == values.end() ? std::string() : found->second;
}

/// The key prefix of the first stream of `type` ("video", "audio"), or of the first stream of
/// any type when `type` is empty; empty when there is none.
std::string firstStreamPrefix(const std::map<std::string, std::string>& values,
                              std::string_view type) {
  // The walk stops at the first index with no codec type. For streams 0 audio and 1 video, asking
  // for "video" returns "streams.stream.1.".
  for (int index = 0;; ++index) {
    const std::string prefix = "streams.stream." + std::to_string(index) + ".";
    const auto kind = values.find(prefix + "codec_type");
    if (kind == values.end()) return {};
    if (type.empty() || kind->second == type) return prefix;
  }
}

StreamSummary firstStream(const std::map<std::string, std::string>& values, std::string_view type) {
  const std::string prefix = firstStreamPrefix(values, type);
  // With no matching stream, every field of the summary is left empty.
  if (prefix.empty()) return {};
  auto get = [&](const char* key) { return valueOf(values, prefix + key); };
  return {get("codec_name"), get("codec_tag_string"), get("width"),
          get("height"),     get("channels"),         get("sample_rate")};
}

}  // namespace

MediaSummary summarizeMedia(const std::string& path) {
  const auto values = mediaValues(path);
  std::string brand = valueOf(values, "format.tags.major_brand");
  while (!brand.empty() && brand.back() == ' ') brand.pop_back();
  return {valueOf(values, "format.format_name"), brand, valueOf(values, "format.duration"),
          firstStream(values, "video"), firstStream(values, "audio")};
}

std::string mediaValue(const std::string& path, const std::string& entry,
                       const std::string& streamSelector) {
  // `entry` is "section=key". With no '=', `equals` is npos, so `equals + 1` wraps to 0 and both
  // section and key become the whole entry.
  const size_t equals = entry.find('=');
  const std::string section = entry.substr(0, equals);
  const std::string key = entry.substr(equals + 1);
  // A stream's duration is asked of `streamDuration` instead of being read from the map.
  if (section == "stream" && key == "duration") return streamDuration(path, streamSelector);
  const auto values = mediaValues(path);
  if (section == "format") return valueOf(values, "format." + key);
  // A selector starting with 'v' picks the first video stream, one starting with 'a' the first
  // audio stream, and anything else the first stream of any type. Every section other than
  // "format" ends up here.
  const std::string_view type = streamSelector.starts_with('v')   ? "video"
                                : streamSelector.starts_with('a') ? "audio"
                                                                  : "";
  const std::string prefix = firstStreamPrefix(values, type);
  return prefix.empty() ? std::string() : valueOf(values, prefix + key);
}
