#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The ten texts a probe reads from the encoder's stream information, exactly as printed
/// (blanks included: the sample rate reads " 44100 Hz"). A text whose key never appeared stays
/// empty.
struct ProbeResult {
  std::string duration;       ///< "HH:MM:SS" after "Duration: "
  std::string totalRate;      ///< kbit/s before " kb/s" on the "bitrate:" line
  std::string videoRate;      ///< kbit/s before " kb/s" on the first "Video:" stream line
  std::string audioRate;      ///< kbit/s before " kb/s" on the first "Audio:" stream line
  std::string frameSize;      ///< "WxH" of the first "Video:" stream line
  std::string videoCodec;     ///< first field of the "Video:" line
  std::string frameRate;      ///< the frame-rate field of the "Video:" line, leading blank kept
  std::string audioCodec;     ///< first field of the "Audio:" line
  std::string sampleRate;     ///< second field of the "Audio:" line, leading blank kept
  std::string channelLayout;  ///< third field of the "Audio:" line, leading blank kept

  bool operator==(const ProbeResult&) const = default;
};

/// The parse state of one probe: the result so far, the text after the last line end, and
/// which keys have been taken. Each group of texts comes from the first line that carries its
/// key, so output that arrives in many chunks gives the same result as output that arrives at
/// once.
struct ProbeParse {
  ProbeResult result;
  std::string buffer;
  bool durationTaken = false;
  bool totalRateTaken = false;
  bool videoTaken = false;
  bool audioTaken = false;
  std::string lastLine;  ///< the latest line that is not empty: what went wrong, on a refusal
};

/// The fields of `text` split at commas outside parentheses and brackets, so that
/// "yuv420p(tv, bt709)" or "[SAR 1:1, DAR 4:3]" stay one field. Blanks are kept.
std::vector<std::string_view> topLevelFields(std::string_view text);

/// The number before the first " kb/s" of `line`: the text back to the nearest blank at most
/// ten characters before it (or those ten characters when there is no blank). Empty when the
/// line has no " kb/s".
std::string rateBeforeKbs(std::string_view line);

/// The frame size in the text of a "Video:" line: the first "<digits>x<digits>" word outside
/// parentheses and brackets, so codec tags such as "(FMP4 / 0x34504D46)" are passed over.
std::optional<std::string> frameSizeIn(std::string_view videoText);

/// The frame-rate text of a "Video:" line's text after "Video:": the first field after the
/// codec that gives a rate ("25 fps", "25.00 tb(r)", "25 tbr"); when none does, the rest after
/// the fourth comma. Leading blank kept.
std::string frameRateIn(std::string_view videoText);

/// Takes the texts that one complete line (without its line end) carries, for keys not taken
/// yet.
void parseProbeLine(ProbeParse& parse, std::string_view line);

/// The parse step for one chunk of encoder output: appends the chunk (less any zero bytes),
/// parses every complete line (ended by CR, LF or CRLF) and keeps the unfinished rest.
void parseProbeChunk(ProbeParse& parse, std::string_view chunk);

/// Parses what is left in the buffer once the output has ended (a last line without a line end).
void finishProbeParse(ProbeParse& parse);

/// The texts of a whole encoder output at once.
ProbeResult parseProbeOutput(std::string_view output);
