/*
 * Fills the same map keys and duration texts as the ffprobe version, using the report ffmpeg
 * prints about its input on stderr. mediaValues goes through the report one line at a time. The
 * "Input #0" line gives the format name, and the "Duration:" line gives the length, which seconds
 * converts. Each "Stream #0:" line goes to readStream, which splits it with fields and keeps only
 * video and audio streams. streamDuration instead decodes one stream to the null muxer and
 * converts the time on the last progress line.
 */
#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

#include "tests/support/media_values.h"
#include "tests/support/test_env.h"

// The Windows encoder's package has no ffprobe: the same values are read from the report the
// encoder prints of its input.

namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

/// The comma-separated fields of a stream line, leaving commas inside brackets alone
/// ("yuv420p(tv, bt709)" is one field).
std::vector<std::string_view> fields(std::string_view text) {
  std::vector<std::string_view> parts;
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Round and square brackets share one depth count, so the comma in "yuv420p(tv, bt709)" does
    // not split the field. A closing sign with no opening one never pushes the depth below zero.
    if (text[i] == '(' || text[i] == '[') ++depth;
    if ((text[i] == ')' || text[i] == ']') && depth > 0) --depth;
    if (text[i] == ',' && depth == 0) {
      parts.push_back(trimmed(text.substr(start, i - start)));
      start = i + 1;
    }
  }
  // The text after the last comma is the last field; an empty text still gives one empty field.
  parts.push_back(trimmed(text.substr(start)));
  return parts;
}

/// "00:01:02.50" as seconds the way ffprobe writes them ("62.500000"); "N/A" stays.
std::string seconds(std::string_view clock) {
  int hours = 0, minutes = 0;
  double rest = 0;
  const std::string text(clock);
  // Anything that is not three numbers, such as "N/A", comes back unchanged. For example,
  // "00:01:02.50" gives 0*3600 + 1*60 + 2.5 = 62.5, written as "62.500000".
  if (std::sscanf(text.c_str(), "%d:%d:%lf", &hours, &minutes, &rest) != 3) return text;
  std::array<char, 32> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.6f", hours * 3600.0 + minutes * 60.0 + rest);
  return buffer.data();
}

std::string channelCount(std::string_view layout) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kLayouts{
      {{"mono", "1"},
       {"stereo", "2"},
       {"2.1", "3"},
       {"quad", "4"},
       {"4.0", "4"},
       {"5.0", "5"},
       {"5.1", "6"},
       {"7.1", "8"}}};
  for (const auto& [name, count] : kLayouts) {
    // Matches on the start of the text, so "5.1(side)" gives "6"; "quad" and "4.0" both give "4".
    if (layout.starts_with(name)) return std::string(count);
  }
  // Layouts missing from the table are read from the "N channels" form, so "3 channels" gives "3";
  // any other text gives an empty result.
  const size_t blank = layout.find(" channels");
  return blank == std::string_view::npos ? std::string() : std::string(layout.substr(0, blank));
}

/// The tag of "h264 (High) (avc1 / 0x31637661)": "avc1"; "[0][0][0][0]" when none is shown.
std::string codecTag(std::string_view codecField) {
  // The tag ends at the last " / 0x" and starts after the '(' before it. In "h264 (High) (avc1 /
  // 0x31637661)", open is the second '(', so the tag is "avc1".
  const size_t slash = codecField.rfind(" / 0x");
  if (slash == std::string_view::npos) return "[0][0][0][0]";
  const size_t open = codecField.rfind('(', slash);
  return std::string(codecField.substr(open + 1, slash - open - 1));
}

/// Reads a video or an audio stream's line into `values`; false for any other stream.
bool readStream(std::string_view description, const std::string& prefix,
                std::map<std::string, std::string>& values) {
  const size_t colon = description.find(": ");
  const std::string_view kind = description.substr(0, colon);
  if (kind != "Video" && kind != "Audio") return false;
  // The text after the kind looks like "h264 (High) (avc1 / 0x31637661), yuv420p(progressive),
  // 320x240, ...", so the first field is the codec field.
  const std::vector<std::string_view> parts = fields(description.substr(colon + 2));
  const std::string_view codec = parts.front();
  values[prefix + "codec_type"] = kind == "Video" ? "video" : "audio";
  // The codec name is the codec field up to its first blank, for example "h264".
  values[prefix + "codec_name"] = std::string(codec.substr(0, codec.find(' ')));
  values[prefix + "codec_tag_string"] = codecTag(codec);
  for (const std::string_view part : parts) {
    if (kind == "Video") {
      unsigned width = 0, height = 0;
      char after = 0;
      const std::string text(part.substr(0, part.find(' ')));
      // A hex word such as "0x31637661" would scan as 0 by 31637661, so words starting with "0x"
      // are skipped. The %c makes a word with more text after the size, such as "320x240p", scan 3
      // items, so it is refused.
      if (!text.starts_with("0x") &&
          std::sscanf(text.c_str(), "%ux%u%c", &width, &height, &after) == 2) {
        values[prefix + "width"] = std::to_string(width);
        values[prefix + "height"] = std::to_string(height);
      }
    } else if (part.ends_with(" Hz")) {
      // For example, "44100 Hz" gives "44100".
      values[prefix + "sample_rate"] = std::string(part.substr(0, part.size() - 3));
    } else if (const std::string count = channelCount(part);
               !count.empty() && !values.contains(prefix + "channels")) {
      // Only the first field that names a layout sets channels; fields that name none give an
      // empty count and are passed over.
      values[prefix + "channels"] = count;
    }
  }
  return true;
}

}  // namespace

std::map<std::string, std::string> mediaValues(const std::string& path) {
  // Only the stderr text is read, because ffmpeg given an input and no output prints its report
  // there. The run's status is not checked.
  const std::string report = runAndCapture({VC_FFMPEG, "-nostdin", "-hide_banner", "-i", path}).err;
  std::map<std::string, std::string> values;
  int streams = 0;
  std::string_view text = report;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = trimmed(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.starts_with("Input #0, ")) {
      const size_t from = line.rfind(", from '");
      // The format name lies between "Input #0, " (10 characters) and the last ", from '". For
      // example, "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'clip.mp4':" gives
      // "mov,mp4,m4a,3gp,3g2,mj2".
      values["format.format_name"] = std::string(line.substr(10, from - 10));
    } else if (line.starts_with("major_brand") && streams == 0) {
      // Taken only before any video or audio stream has been read; major_brand lines that come
      // later are ignored.
      values["format.tags.major_brand"] = std::string(trimmed(line.substr(line.find(':') + 1)));
    } else if (line.starts_with("Duration: ")) {
      // The line looks like "Duration: 00:00:01.02, start: ..., bitrate: ...", so the first field
      // is the clock.
      values["format.duration"] = seconds(fields(line.substr(10)).front());
    } else if (line.starts_with("Stream #0:")) {
      const size_t colon = line.find(": ");
      // Streams are numbered from 0 in the order they are read. A stream that readStream refuses
      // does not use up a number, so the next one takes it.
      const std::string prefix = "streams.stream." + std::to_string(streams) + ".";
      if (readStream(line.substr(colon + 2), prefix, values)) ++streams;
    }
  }
  return values;
}

// The report tells no stream's length: the stream is decoded to nothing instead, and the last
// progress line's time is where it ends.
std::string streamDuration(const std::string& path, const std::string& streamSelector) {
  const ProgramOutput run = runAndCapture({VC_FFMPEG, "-nostdin", "-hide_banner", "-i", path,
                                           "-map", "0:" + streamSelector, "-f", "null", "-"});
  // The last "time=" belongs to the latest progress line, which shows where decoding ended.
  const size_t time = run.err.rfind("time=");
  // A failed run, or one that printed no progress, gives an empty text, the same as a missing
  // stream.
  if (run.status != 0 || time == std::string::npos) return {};
  // The time runs up to the next blank. For example, "time=00:00:02.96 bitrate=" gives
  // "00:00:02.96", which seconds turns into "2.960000".
  return seconds(run.err.substr(time + 5, run.err.find(' ', time) - time - 5));
}
