/*
 * Reads an encoder's printed stream information into a ProbeResult, line by line as it arrives.
 * parseProbeChunk gathers bytes in ProbeParse::buffer and passes each complete line to
 * parseProbeLine, which offers it to the duration, video and audio readers. Each reader fills its
 * texts from the first line that carries its key, then sets its taken flag, so later lines of that
 * kind change nothing. finishProbeParse must follow the last chunk to read a final line that has
 * no line end.
 */
#include "conversion/probe_parser.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "model/time_text.h"

namespace {

constexpr std::string_view kDurationKey = "Duration:";
constexpr std::string_view kTotalRateKey = "bitrate:";
constexpr std::string_view kStreamStart = "Stream #";
constexpr std::string_view kVideoKey = "Video:";
constexpr std::string_view kAudioKey = "Audio:";
constexpr std::string_view kRateUnit = " kb/s";
constexpr size_t kRateReach = 10;

/// Units that mark a video line's frame-rate field, in the shapes encoders have printed.
constexpr std::array<std::string_view, 4> kFrameRateUnits = {" fps", " fps(r)", " tbr", " tb(r)"};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isLineEnd(char c) {
  return c == '\r' || c == '\n';
}

std::string_view withoutLeadingBlanks(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t");
  return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

std::string_view withoutTrailingBlanks(std::string_view text) {
  const size_t end = text.find_last_not_of(" \t");
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

/// The text of a stream line after its key ("Video:" or "Audio:") and the one blank after it;
/// nothing when the line is no stream line or carries the key nowhere. Only lines that start
/// with "Stream #" count, so a file name or a metadata value holding the key is never read.
std::optional<std::string_view> streamText(std::string_view line, std::string_view key) {
  if (!withoutLeadingBlanks(line).starts_with(kStreamStart)) return std::nullopt;
  const size_t at = line.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view text = line.substr(at + key.size());
  if (text.starts_with(' ')) text.remove_prefix(1);
  return text;
}

void takeDurationLine(ProbeParse& parse, std::string_view line) {
  const std::string_view text = withoutLeadingBlanks(line);
  if (!text.starts_with(kDurationKey)) return;
  // The flag is set by the first Duration line even when its clock is unreadable, so "Duration:
  // N/A" leaves the duration empty for good.
  if (!parse.durationTaken) {
    parse.durationTaken = true;
    // Skips the key and its blank: for "Duration: 00:01:23.45" the start is 10 and the clock is
    // "00:01:23", without hundredths. The size check refuses a cut-short "Duration: 01:0".
    const size_t start = kDurationKey.size() + 1;
    const std::string_view clock = text.size() >= start ? text.substr(start, 8) : "";
    if (clock.size() == 8 && parseClock(clock)) parse.result.duration = clock;
  }
  // The total rate is read only on a Duration line that says "bitrate:", at that line's first "
  // kb/s". So "bitrate: N/A" takes the key and leaves the text empty.
  if (!parse.totalRateTaken && text.find(kTotalRateKey) != std::string_view::npos) {
    parse.totalRateTaken = true;
    parse.result.totalRate = rateBeforeKbs(text);
  }
}

void takeVideoLine(ProbeParse& parse, std::string_view line) {
  if (parse.videoTaken) return;
  const auto text = streamText(line, kVideoKey);
  if (!text) return;
  parse.videoTaken = true;
  ProbeResult& result = parse.result;
  result.videoRate = rateBeforeKbs(line);
  if (auto size = frameSizeIn(*text)) result.frameSize = std::move(*size);
  result.videoCodec = topLevelFields(*text).front();
  result.frameRate = frameRateIn(*text);
}

void takeAudioLine(ProbeParse& parse, std::string_view line) {
  if (parse.audioTaken) return;
  const auto text = streamText(line, kAudioKey);
  if (!text) return;
  parse.audioTaken = true;
  ProbeResult& result = parse.result;
  result.audioRate = rateBeforeKbs(line);
  const auto fields = topLevelFields(*text);
  result.audioCodec = fields[0];
  result.sampleRate = fields.size() > 1 ? fields[1] : "";
  result.channelLayout = fields.size() > 2 ? fields[2] : "";
}

}  // namespace

// One depth counter serves both parentheses and brackets. A closing sign at depth 0 is passed
// over, while an unclosed "(" keeps every later comma in one field. The last field is always
// pushed, so an empty text gives one empty field.
std::vector<std::string_view> topLevelFields(std::string_view text) {
  std::vector<std::string_view> fields;
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(' || c == '[') ++depth;
    if ((c == ')' || c == ']') && depth > 0) --depth;
    if (c == ',' && depth == 0) {
      fields.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  fields.push_back(text.substr(start));
  return fields;
}

std::string rateBeforeKbs(std::string_view line) {
  const size_t unit = line.find(kRateUnit);
  if (unit == std::string_view::npos) return {};
  // Capping the reach at the unit's position keeps the walk back inside the line. For "bitrate:
  // 1328 kb/s" the unit is at 13 and a blank five back gives "1328". With no blank within ten,
  // "12345678901234 kb/s" gives "5678901234".
  const size_t reach = std::min(unit, kRateReach);
  size_t start = unit - reach;
  for (size_t back = 1; back <= reach; ++back) {
    if (line[unit - back] == ' ') {
      start = unit - back + 1;
      break;
    }
  }
  return std::string(line.substr(start, unit - start));
}

std::optional<std::string> frameSizeIn(std::string_view videoText) {
  int depth = 0;
  bool wordStart = true;
  for (size_t i = 0; i < videoText.size(); ++i) {
    const char c = videoText[i];
    if (c == '(' || c == '[') ++depth;
    if ((c == ')' || c == ']') && depth > 0) --depth;
    // wordStart still describes the previous character here, so a size must begin the text or
    // follow a blank or comma. An opening sign has already raised depth by now, which passes over
    // "[1x1]".
    const bool candidate = depth == 0 && wordStart && isDigit(c);
    wordStart = c == ' ' || c == ',';
    if (!candidate) continue;
    size_t end = i;
    while (end < videoText.size() && isDigit(videoText[end])) ++end;
    if (end >= videoText.size() || videoText[end] != 'x') continue;
    const size_t heightStart = end + 1;
    size_t heightEnd = heightStart;
    while (heightEnd < videoText.size() && isDigit(videoText[heightEnd])) ++heightEnd;
    if (heightEnd == heightStart) continue;
    // The word must end right after the height, so "3x4y" is refused and the scan goes on to a
    // later "5x6".
    const bool wordEnds = heightEnd == videoText.size() || videoText[heightEnd] == ' ' ||
                          videoText[heightEnd] == ',' || videoText[heightEnd] == '[';
    if (wordEnds) return std::string(videoText.substr(i, heightEnd - i));
  }
  return std::nullopt;
}

std::string frameRateIn(std::string_view videoText) {
  const auto fields = topLevelFields(videoText);
  // Field 0, the codec, is never taken. A trimmed field counts as a rate when it starts with a
  // digit and ends with a unit that has text before it. The untrimmed field is returned, keeping "
  // 25.00 tb(r)" as printed.
  for (size_t i = 1; i < fields.size(); ++i) {
    const std::string_view field = withoutTrailingBlanks(fields[i]);
    const std::string_view words = withoutLeadingBlanks(field);
    const bool isRate = std::any_of(kFrameRateUnits.begin(), kFrameRateUnits.end(), [&](auto unit) {
      return words.size() > unit.size() && isDigit(words.front()) && words.ends_with(unit);
    });
    if (isRate) return std::string(fields[i]);
  }
  constexpr size_t kRestAfterField = 4;
  if (fields.size() <= kRestAfterField) return {};
  // The fields are views into videoText, so the pointer difference is where the fifth field
  // starts; the fallback runs from there to the end.
  const size_t restStart = fields[kRestAfterField].data() - videoText.data();
  return std::string(videoText.substr(restStart));
}

void parseProbeLine(ProbeParse& parse, std::string_view line) {
  const std::string_view trimmed = withoutTrailingBlanks(line);
  if (!trimmed.empty()) parse.lastLine = trimmed;
  takeDurationLine(parse, line);
  takeVideoLine(parse, line);
  takeAudioLine(parse, line);
}

void parseProbeChunk(ProbeParse& parse, std::string_view chunk) {
  // Zero bytes are dropped rather than ending the chunk there, so where a chunk happens to
  // be cut never changes what is read.
  std::copy_if(chunk.begin(), chunk.end(), std::back_inserter(parse.buffer),
               [](char c) { return c != '\0'; });
  const auto lastEnd = std::find_if(parse.buffer.rbegin(), parse.buffer.rend(), isLineEnd);
  if (lastEnd == parse.buffer.rend()) return;
  const size_t complete =
      parse.buffer.size() - static_cast<size_t>(lastEnd - parse.buffer.rbegin());
  const std::string_view text(parse.buffer.data(), complete);
  size_t start = 0;
  // Splitting at each CR and LF and skipping empty pieces reads CRLF as one line end, even when a
  // chunk ends between the two.
  for (size_t i = 0; i < text.size(); ++i) {
    if (!isLineEnd(text[i])) continue;
    if (i > start) parseProbeLine(parse, text.substr(start, i - start));
    start = i + 1;
  }
  // The erase comes only after the loop, because text views these same bytes; what stays is the
  // start of an unfinished line.
  parse.buffer.erase(0, complete);
}

void finishProbeParse(ProbeParse& parse) {
  // After parseProbeChunk the buffer holds no line end, so what is left is one last line; clearing
  // it stops a second call from reading it again.
  if (!parse.buffer.empty()) parseProbeLine(parse, parse.buffer);
  parse.buffer.clear();
}

ProbeResult parseProbeOutput(std::string_view output) {
  ProbeParse parse;
  parseProbeChunk(parse, output);
  finishProbeParse(parse);
  return parse.result;
}
