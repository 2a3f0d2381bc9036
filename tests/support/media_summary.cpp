#include "tests/support/media_summary.h"

#include <map>
#include <string_view>

#include "tests/support/test_env.h"

namespace {

/// Parses ffprobe's "flat" output (key=value or key="value" per line) into a map.
std::map<std::string, std::string> parseFlat(std::string_view text) {
  std::map<std::string, std::string> values;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    std::string_view value = line.substr(equals + 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    values.emplace(line.substr(0, equals), value);
  }
  return values;
}

StreamSummary firstStream(const std::map<std::string, std::string>& values, std::string_view type) {
  for (int index = 0;; ++index) {
    const std::string prefix = "streams.stream." + std::to_string(index) + ".";
    const auto kind = values.find(prefix + "codec_type");
    if (kind == values.end()) return {};
    if (kind->second != type) continue;
    auto get = [&](const char* key) {
      const auto found = values.find(prefix + key);
      return found == values.end() ? std::string() : found->second;
    };
    return {get("codec_name"), get("codec_tag_string"), get("width"),
            get("height"),     get("channels"),         get("sample_rate")};
  }
}

}  // namespace

MediaSummary summarizeMedia(const std::string& path) {
  const auto values = parseFlat(captureProgram(
      {VC_FFPROBE, "-v", "error", "-show_entries",
       "format=format_name,duration:format_tags=major_brand:stream=codec_type,codec_name,"
       "codec_tag_string,width,height,channels,sample_rate",
       "-of", "flat", path}));
  auto get = [&](const char* key) {
    const auto found = values.find(key);
    return found == values.end() ? std::string() : found->second;
  };
  std::string brand = get("format.tags.major_brand");
  while (!brand.empty() && brand.back() == ' ') brand.pop_back();
  return {get("format.format_name"), brand, get("format.duration"), firstStream(values, "video"),
          firstStream(values, "audio")};
}
