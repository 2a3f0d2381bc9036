/*
 * Reads a media file's container and stream values by running ffprobe and parsing what it prints.
 * mediaValues asks for ffprobe's "flat" format and turns each key=value line into a map entry,
 * with the quotes taken off. streamDuration asks for the bare value of one selected stream and
 * keeps only its first line.
 */
#include <string_view>

#include "tests/support/media_values.h"
#include "tests/support/test_env.h"

std::map<std::string, std::string> mediaValues(const std::string& path) {
  const std::string report = captureProgram(
      {VC_FFPROBE, "-v", "error", "-show_entries",
       "format=format_name,duration:format_tags=major_brand:stream=codec_type,codec_name,"
       "codec_tag_string,width,height,channels,sample_rate",
       "-of", "flat", path});
  std::string_view text = report;
  // One key=value or key="value" per line.
  std::map<std::string, std::string> values;
  while (!text.empty()) {
    // A last line without '\n' runs to the end of the text, because the npos from find is cut down
    // to the text's size.
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    // Drops the line and its newline but never goes past the end, so the loop stops after the last
    // line.
    text.remove_prefix(std::min(end + 1, text.size()));
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    std::string_view value = line.substr(equals + 1);
    // Flat output quotes text values, so codec_name="h264" gives h264, while a number such as
    // width=320 is kept as it is.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    // If a key comes twice, emplace keeps the first value.
    values.emplace(line.substr(0, equals), value);
  }
  return values;
}

std::string streamDuration(const std::string& path, const std::string& streamSelector) {
  std::string value =
      captureProgram({VC_FFPROBE, "-v", "error", "-select_streams", streamSelector, "-show_entries",
                      "stream=duration", "-of", "default=noprint_wrappers=1:nokey=1", path});
  while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
  // Line breaks at the end are removed first; if more than one line is left, only the first is
  // returned.
  return value.substr(0, value.find('\n'));
}
