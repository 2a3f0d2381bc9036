#include "conversion/job_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "model/text.h"
#include "model/time_text.h"
#include "profiles/audio_coding.h"
#include "profiles/catalogue.h"
#include "profiles/quality_tables.h"

namespace {

/// Fixed totals of the disc profiles, whose options come from the encoder's target presets.
struct DiscPreset {
  int number;
  std::string_view targetSuffix;  ///< appended to the lower-cased television norm
  int64_t totalKbitPerSecond;
};
constexpr std::array<DiscPreset, 3> kDiscPresets{{
    {112, "-vcd ", 1393},
    {113, "-svcd ", 1948},
    {114, "-dvd ", 3222},
}};

const DiscPreset* discPresetFor(int number) {
  const auto* found =
      std::find_if(kDiscPresets.begin(), kDiscPresets.end(),
                   [number](const DiscPreset& preset) { return preset.number == number; });
  return found == kDiscPresets.end() ? nullptr : found;
}

/// Outputs that can only carry AMR narrow-band audio: one channel at 8000 Hz, AMR modes only.
bool isAmrOutput(std::string_view extension) {
  return extension == ".3gp" || extension == ".amr";
}

constexpr std::string_view kVideoRateOption = " -r 25 -b ";
constexpr std::string_view kAudioRateOption = " -ab ";
constexpr int kSignificantDigits = 5;

/// Probed numbers that do not read as integers count as 0.
int64_t integerOrZero(std::string_view text) {
  return parseInt(text).value_or(0);
}

/// The whole text as a finite positive number, or nothing.
std::optional<double> positiveNumber(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return {};
  if (!std::isfinite(value) || value <= 0) return {};
  return value;
}

/// `value` rounded to five significant digits, then written in fixed notation with `decimals`
/// digits after a point. Never follows the locale: the encoder reads a point whatever the
/// user's settings.
std::string fixedText(double value, int decimals) {
  std::array<char, 400> buffer{};
  const auto scientific = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                        std::chars_format::scientific, kSignificantDigits - 1);
  double rounded = value;
  std::from_chars(buffer.data(), scientific.ptr, rounded);
  const auto fixed = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded,
                                   std::chars_format::fixed, decimals);
  return std::string(buffer.data(), fixed.ptr);
}

/// The entry of a quality table at a list's item index, or null when the index is outside it.
template <typename Table>
const typename Table::value_type* entryAt(const Table& table, int index) {
  if (index < 0 || index >= static_cast<int>(table.size())) return nullptr;
  return &table[static_cast<size_t>(index)];
}

/// The highest AMR mode (bit/s) not above `bitsPerSecond`; the lowest mode when every mode is
/// above it.
int64_t amrModeAtMost(int64_t bitsPerSecond) {
  for (int mode : kAmrBitsPerSecond) {
    if (mode <= bitsPerSecond) return mode;
  }
  return kAmrBitsPerSecond.back();
}

/// The frame height a format profile's video rate is computed from: the number after the "x"
/// of the source's frame size or of the picked size entry (up to its label). Nothing when the
/// size names no height.
std::optional<int64_t> frameHeight(const Toriginalinfo& info, const QualitySelection& quality) {
  const std::string_view size = quality.sizeIsSource ? info.resolution : quality.sizeText;
  const size_t x = size.find('x');
  if (x == std::string_view::npos) return {};
  std::string_view height = size.substr(x + 1);
  height = height.substr(0, height.find('('));
  return parseInt(height);
}

/// Video share of a format profile in kbit/s: the frame height times the profile's factor for
/// the picked quality, rounded half to even. A size without a readable height gives 0.
/// Nothing when no quality entry is picked.
std::optional<int64_t> formatVideoShare(const Toriginalinfo& info, const CurrentProfile& profile,
                                        const QualitySelection& quality) {
  if (quality.videoIsSource) return integerOrZero(info.videobit);
  const double* factor = entryAt(factorTableFor(profile.number), quality.videoIndex);
  if (factor == nullptr) return {};
  const auto height = frameHeight(info, quality);
  if (!height) return 0;
  return static_cast<int64_t>(std::nearbyint(static_cast<double>(*height) * *factor));
}

bool hasNoVideo(const CurrentProfile& profile) {
  return profile.videoRates[0] == "*";
}

/// The picked entry of a device profile's video rates, or nothing when no usable entry is
/// picked.
std::optional<std::string_view> deviceRateText(const CurrentProfile& profile,
                                               const QualitySelection& quality) {
  const std::string* text = entryAt(profile.videoRates, quality.videoIndex);
  if (text == nullptr || !parseInt(*text)) return {};
  return *text;
}

/// Video share of a device profile in kbit/s; nothing when no usable rate is picked.
std::optional<int64_t> deviceVideoShare(const Toriginalinfo& info, const CurrentProfile& profile,
                                        const QualitySelection& quality) {
  if (hasNoVideo(profile)) return 0;
  if (quality.videoIsSource) return integerOrZero(info.videobit);
  const auto text = deviceRateText(profile, quality);
  if (!text) return {};
  return parseInt(*text);
}

/// The audio bit rate handed to the encoder, in bit/s; nothing when no quality is picked.
std::optional<int64_t> audioBitsPerSecond(const Toriginalinfo& info, std::string_view extension,
                                          const QualitySelection& quality) {
  if (quality.audioIsSource) {
    const int64_t source = integerOrZero(info.audiobit) * 1000;
    return isAmrOutput(extension) ? amrModeAtMost(source) : source;
  }
  const bool amr = isAmrOutput(extension);
  const int* rate = entryAt(amr ? kAmrBitsPerSecond : kAudioRateTable, quality.audioIndex);
  if (rate == nullptr) return {};
  return amr ? int64_t{*rate} : int64_t{*rate} * 1000;
}

/// The sample-rate option that suits an audio bit rate and the profile's audio encoder. Lossless
/// audio keeps the source's rate.
std::string_view sampleRateOption(int64_t bitsPerSecond, std::string_view extension,
                                  AudioCoding coding) {
  if (isAmrOutput(extension)) return " -ar 8000 ";
  if (coding == AudioCoding::lossless) return "";
  if (coding == AudioCoding::opus) return " -ar 48000 ";
  if (bitsPerSecond > 192000) return " -ar 48000 ";
  if (bitsPerSecond > 64000) return " -ar 44100 ";
  return " -ar 22050 ";
}

std::string sizeOption(const Toriginalinfo& info, const QualitySelection& quality) {
  if (!quality.sizeEnabled) return {};
  if (quality.sizeIsSource) return " -s " + info.resolution;
  const std::string_view text = quality.sizeText;
  return " -s " + std::string(text.substr(0, text.find('(')));
}

/// The display aspect ratio of a "WxH" text with four decimals, or nothing when either side
/// is not a positive number.
std::optional<std::string> aspectText(std::string_view size) {
  const size_t x = size.find('x');
  if (x == std::string_view::npos) return {};
  const auto width = positiveNumber(size.substr(0, x));
  const auto height = positiveNumber(size.substr(x + 1));
  if (!width || !height) return {};
  return fixedText(*width / *height, 4);
}

/// The length handed to the encoder. The probed length counts whole seconds only, so a job that
/// runs to the source's end gets one second more: the encoder stops at the end of the source
/// anyway, and the fraction of a second after the last whole one is not cut off. A job whose
/// end was set earlier keeps its exact length.
std::string encoderLength(const std::string& duration, const TimeWindow& window) {
  if (window.endseconds != window.fullseconds || !parseClock(duration)) return duration;
  return hhmmssFromSeconds(secondsFromHhmmss(duration) + 1);
}

JobRecordResult failure(std::string error) {
  return std::unexpected(Problem{"", std::move(error)});
}

/// Fills the options that a disc profile takes from the encoder's target preset.
JobRecordResult fillDiscOptions(intputrec record, const DiscPreset& preset,
                                const QualitySelection& quality) {
  const std::string norm = lowerAscii(quality.sizeText);
  if (norm != "pal" && norm != "ntsc") {
    return failure("no television norm is picked (\"" + quality.sizeText + "\")");
  }
  record.formatopt = " -target " + norm + std::string(preset.targetSuffix);
  return record;
}

}  // namespace

JobRecordResult fillJobRecord(const intputrec& current, const JobInputs& inputs,
                              std::string_view outfile) {
  const Toriginalinfo& info = inputs.info;
  const CurrentProfile& profile = inputs.profile;
  const QualitySelection& quality = inputs.quality;
  const std::string extension = profile.extension();

  intputrec record = current;
  record.infile = info.filename;
  record.outfile = std::string(outfile);
  record.duration = secondsFromHhmmss(info.duration);
  record.channelopt =
      isAmrOutput(extension) ? " -ac 1 " : " -ac " + std::to_string(quality.channelIndex + 1);
  record.startopt = " -ss " + hhmmssFromSeconds(inputs.window.startseconds);
  record.lengthopt = " -t " + encoderLength(info.duration, inputs.window);
  record.sizeopt.clear();
  record.aspectopt.clear();
  record.videoopt.clear();
  record.audioopt.clear();
  record.rateopt.clear();
  if (const DiscPreset* preset = discPresetFor(profile.number)) {
    return fillDiscOptions(std::move(record), *preset, quality);
  }
  record.formatopt = profile.encoderArgs;

  record.sizeopt = sizeOption(info, quality);
  if (!record.sizeopt.empty()) {
    const auto aspect = aspectText(std::string_view(record.sizeopt).substr(4));
    if (!aspect) {
      return failure("the frame size \"" + record.sizeopt.substr(4) +
                     "\" is not a width and a height");
    }
    record.aspectopt = " -aspect " + *aspect;
  }

  if (isFormatProfile(profile.number)) {
    const auto share = formatVideoShare(info, profile, quality);
    if (!share) return failure("no video quality is picked");
    record.videoopt = std::string(kVideoRateOption) + std::to_string(*share * 1000);
  } else if (!hasNoVideo(profile)) {
    if (quality.videoIsSource) {
      record.videoopt =
          std::string(kVideoRateOption) + std::to_string(integerOrZero(info.videobit) * 1000);
    } else {
      const auto rate = deviceRateText(profile, quality);
      if (!rate) return failure("no video rate is set for the picked video quality");
      record.videoopt = std::string(kVideoRateOption) + std::string(*rate) + "000";
    }
  }

  const auto audio = audioBitsPerSecond(info, extension, quality);
  if (!audio) return failure("no audio quality is picked");
  record.audioopt = std::string(kAudioRateOption) + std::to_string(*audio);
  record.rateopt =
      std::string(sampleRateOption(*audio, extension, audioCodingOf(profile.encoderArgs)));
  return record;
}

int64_t bitRateEstimate(const Toriginalinfo& info, const CurrentProfile& profile,
                        const QualitySelection& quality) {
  if (const DiscPreset* preset = discPresetFor(profile.number)) return preset->totalKbitPerSecond;
  const std::string extension = profile.extension();
  const auto video = isFormatProfile(profile.number) ? formatVideoShare(info, profile, quality)
                                                     : deviceVideoShare(info, profile, quality);
  if (extension == ".wav") return video.value_or(0) + 1500;
  if (audioCodingOf(profile.encoderArgs) == AudioCoding::lossless) {
    return video.value_or(0) + losslessKbitPerSecond(info.sample, info.channels).value_or(0);
  }
  const auto bits = audioBitsPerSecond(info, extension, quality);
  const int64_t audio =
      !bits ? 0 : static_cast<int64_t>(std::nearbyint(static_cast<double>(*bits) / 1000.0));
  return video.value_or(0) + audio;
}

std::string outputSizeText(int64_t kbitPerSecond, int64_t seconds) {
  const double megabytes = static_cast<double>(kbitPerSecond * seconds) / 8 / 1024 * 1000 / 1024;
  return fixedText(megabytes, 2) + "MB";
}

std::string estimatedOutputSize(const Toriginalinfo& info, const CurrentProfile& profile,
                                const QualitySelection& quality) {
  const std::string size =
      outputSizeText(bitRateEstimate(info, profile, quality), secondsFromHhmmss(info.duration));
  // Lossless audio shrinks by what the sound holds, so its estimate is only a rough guide.
  if (audioCodingOf(profile.encoderArgs) == AudioCoding::lossless) return "~" + size;
  return size;
}

void refreshOutputSizes(JobList& list, const CurrentProfile& profile,
                        const QualitySelection& quality) {
  for (int row = 0; row < list.count(); ++row) {
    list.setCell(row, kColumnOutputSize, estimatedOutputSize(list.info(row), profile, quality));
  }
}
