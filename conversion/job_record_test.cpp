/*
 * Checks job records, bit-rate estimates and size texts against fixed expectations, with tables of
 * cases run in loops. Each fill starts from the record staleRecord builds, so a field the fill
 * fails to rewrite shows up as " stale" or 4242. profileFor and infoFrom build the profile and the
 * probed properties from a case, and most windows cover a 90-second source from its start. The
 * expected numbers follow a few patterns: estimates add the video and audio kbit/s of the options,
 * sizes turn kbit into MB of 1048576 bytes, and a job that runs to the source's end asks for one
 * second more.
 */
#include "conversion/job_record.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>

#include "model/time_text.h"
#include "profiles/catalogue.h"
#include "tests/support/comma_locale.h"
#include "tests/support/test_env.h"

namespace {

// Empty video rate texts, used where the expected -b values do not come from the rate list
// (format, disc and MP4 profiles); the refusal case "device rate that the rate list never reached"
// shows that an empty text at the picked index is refused for a device profile.
constexpr std::array<const char*, 5> kNoRates{"", "", "", "", ""};
// Paired with the audio-only profiles (17, 20, 71, 138, 139, 140), whose cases pick video index 5
// with the size disabled and expect empty video, size and aspect options.
constexpr std::array<const char*, 5> kAudioOnlyRates{"*", "", "", "", ""};
/// Index 0 is "Higher Quality", as the selection stores them.
constexpr std::array<const char*, 5> kIpodRates{"768", "600", "500", "400", "300"};

// Sets only what these tests read: the number, the display name, the five video rate texts and the
// encoder arguments that the format option is expected to carry.
CurrentProfile profileFor(int number, const std::array<const char*, 5>& rates,
                          const char* encoderArgs) {
  CurrentProfile profile;
  profile.number = number;
  // value() throws when the catalogue has no name for the number, so every profile number used
  // here must be in the catalogue.
  profile.displayName = std::string(displayNameOf(number).value());
  for (size_t i = 0; i < rates.size(); ++i) profile.videoRates[i] = rates[i];
  profile.encoderArgs = encoderArgs;
  return profile;
}

/// A record left over from an earlier job: every field a fill owns must be rewritten.
intputrec staleRecord() {
  // exefile and workdir are the two fields a fill keeps, and the fill test checks that they come
  // back unchanged.
  intputrec record;
  record.exefile = "/opt/vc/register.dat";
  record.workdir = "/opt/vc/";
  // Every other text field gets a value no fill produces, so a field left unchanged fails its
  // comparison instead of passing by chance.
  for (auto field :
       {&intputrec::infile, &intputrec::outfile, &intputrec::videoopt, &intputrec::audioopt,
        &intputrec::formatopt, &intputrec::sizeopt, &intputrec::rateopt, &intputrec::channelopt,
        &intputrec::aspectopt, &intputrec::startopt, &intputrec::lengthopt}) {
    record.*field = " stale";
  }
  // 4242 likewise matches no expected duration in these cases.
  record.duration = 4242;
  return record;
}

// The defaults describe a 90-second 640x480 source with 800 kbit/s video and 128 kbit/s audio;
// sample rate and channels stay empty, so lossless estimates are 0 unless a case sets them.
struct Source {
  const char* resolution = "640x480";
  const char* duration = "00:01:30";
  const char* videobit = "800";
  const char* audiobit = "128";
  const char* sample = "";
  const char* channels = "";
};

// The file name holds a blank, which the expected command lines show quoted after -i.
Toriginalinfo infoFrom(const Source& source) {
  Toriginalinfo info;
  info.filename = "/media/in clip.avi";
  info.resolution = source.resolution;
  info.duration = source.duration;
  info.videobit = source.videobit;
  info.audiobit = source.audiobit;
  info.sample = source.sample;
  info.channels = source.channels;
  return info;
}

// The defaults fit a job over the whole 90-second source from its start: the length is 00:01:31,
// one second more than the probed 00:01:30, while duration keeps the probed 90.
struct Expected {
  const char* videoopt;
  const char* audioopt;
  const char* channelopt;
  const char* sizeopt;
  const char* aspectopt;
  const char* rateopt;
  const char* formatopt;
  const char* startopt = " -ss 00:00:00";
  const char* lengthopt = " -t 00:01:31";
  int32_t duration = 90;
};

// One fill: the source and picks, the window's start second, the fields expected,
// bitRateEstimate's result in kbit/s and, when not null, the whole command line. encoderArgs is
// what non-disc profiles are expected to put into formatopt.
struct FillCase {
  const char* name;
  int profile;
  std::array<const char*, 5> rates;
  QualitySelection quality;
  Source source;
  int32_t startSeconds;
  Expected expected;
  int64_t estimate;
  const char* commandLine;  ///< checked when given
  const char* encoderArgs = " -f args";
};

const FillCase kFillCases[] = {
    // name, profile, video rates, picks, source, start, expected fields, estimate, command line
    {"format profile, 320x240(4:3) at the highest quality",
     1,
     kNoRates,
     {.sizeText = "320x240(4:3)", .videoIndex = 0},
     {},
     0,
     {" -r 25 -b 1500000", " -ab 128000", " -ac 2", " -s 320x240", " -aspect 1.3333", " -ar 44100 ",
      " -f args"},
     1628,
     "/opt/vc/register.dat -y  -i \"/media/in clip.avi\" -r 25 -b 1500000 -ab 128000"
     " -ac 2 -aspect 1.3333 -ss 00:00:00 -t 00:01:31 -s 320x240  -ar 44100  -f args"
     " -sn /out/clip.asf"},
    {"format profile, 720x576 at normal quality, mono, trimmed start",
     111,
     kNoRates,
     {.sizeText = "720x576", .videoIndex = 2, .audioIndex = 1, .channelIndex = 0},
     {.duration = "00:00:40"},
     65,
     {" -r 25 -b 1918000", " -ab 192000", " -ac 1", " -s 720x576", " -aspect 1.2500", " -ar 44100 ",
      " -f args", " -ss 00:01:05", " -t 00:00:41", 40},
     2110,
     nullptr},
    {"half-way video share rounds down to even",
     1,
     kNoRates,
     {.sizeText = "320x242", .videoIndex = 0, .audioIndex = 3},
     {},
     0,
     {" -r 25 -b 1512000", " -ab 64000", " -ac 2", " -s 320x242", " -aspect 1.3223", " -ar 22050 ",
      " -f args"},
     1576,
     nullptr},
    {"half-way video share rounds up to even, highest audio",
     1,
     kNoRates,
     {.sizeText = "320x246", .videoIndex = 0, .audioIndex = 0},
     {},
     0,
     {" -r 25 -b 1538000", " -ab 320000", " -ac 2", " -s 320x246", " -aspect 1.3008", " -ar 48000 ",
      " -f args"},
     1858,
     nullptr},
    {"audio-only device profile: no video, size or aspect",
     17,
     kAudioOnlyRates,
     {.sizeEnabled = false, .sizeText = "No Video", .videoIndex = 5, .audioIndex = 0},
     {},
     0,
     {"", " -ab 320000", " -ac 2", "", "", " -ar 48000 ", " -f args"},
     320,
     "/opt/vc/register.dat -y  -i \"/media/in clip.avi\" -ab 320000 -ac 2"
     " -ss 00:00:00 -t 00:01:31  -ar 48000  -f args -sn /out/clip.mp3"},
    {"3gp forces AMR rate, 8000 Hz and one channel whatever the channel box says",
     8,
     kNoRates,
     {.sizeText = "176x144", .videoIndex = 2, .audioIndex = 0, .channelIndex = 1},
     {},
     0,
     {" -r 25 -b 480000", " -ab 12200", " -ac 1 ", " -s 176x144", " -aspect 1.2222", " -ar 8000 ",
      " -f args"},
     492,
     "/opt/vc/register.dat -y  -i \"/media/in clip.avi\" -r 25 -b 480000 -ab 12200"
     " -ac 1  -aspect 1.2222 -ss 00:00:00 -t 00:01:31 -s 176x144  -ar 8000  -f args"
     " -sn /out/clip.3gp"},
    {"3gp AMR mode 5.9 kbit/s estimates 6",
     8,
     kNoRates,
     {.sizeText = "176x144", .videoIndex = 2, .audioIndex = 3},
     {},
     0,
     {" -r 25 -b 480000", " -ab 5900", " -ac 1 ", " -s 176x144", " -aspect 1.2222", " -ar 8000 ",
      " -f args"},
     486,
     nullptr},
    {"SVCD NTSC: target preset only, channel option kept",
     113,
     kNoRates,
     {.sizeText = "NTSC"},
     {},
     0,
     {"", "", " -ac 2", "", "", "", " -target ntsc-svcd "},
     1948,
     "/opt/vc/register.dat -y  -i \"/media/in clip.avi\" -ac 2 -ss 00:00:00"
     " -t 00:01:31  -target ntsc-svcd  -sn /out/clip.mpg"},
    {"DVD PAL",
     114,
     kNoRates,
     {.sizeText = "PAL", .channelIndex = 0},
     {},
     0,
     {"", "", " -ac 1", "", "", "", " -target pal-dvd "},
     3222,
     nullptr},
    {"VCD PAL",
     112,
     kNoRates,
     {.sizeText = "PAL"},
     {},
     0,
     {"", "", " -ac 2", "", "", "", " -target pal-vcd "},
     1393,
     nullptr},
    {"MP4 profile: \"Lower Quality\" is an ordinary table entry",
     4,
     kNoRates,
     {.sizeText = "640x480", .videoIndex = 4, .audioIndex = 4},
     {},
     0,
     {" -r 25 -b 725000", " -ab 32000", " -ac 2", " -s 640x480", " -aspect 1.3333", " -ar 22050 ",
      " -f args"},
     757,
     nullptr},
    {"122 uses the MP4 Normal factors",
     122,
     kNoRates,
     {.sizeText = "1280x720(16:9)", .videoIndex = 0},
     {},
     0,
     {" -r 25 -b 4500000", " -ab 128000", " -ac 2", " -s 1280x720", " -aspect 1.7778",
      " -ar 44100 ", " -f args"},
     4628,
     nullptr},
    {"123 uses the MP4 Excellent factors",
     123,
     kNoRates,
     {.sizeText = "1280x720(16:9)", .videoIndex = 0},
     {},
     0,
     {" -r 25 -b 7495000", " -ab 128000", " -ac 2", " -s 1280x720", " -aspect 1.7778",
      " -ar 44100 ", " -f args"},
     7623,
     nullptr},
    {"118 uses the MP4 Mini factors",
     118,
     kNoRates,
     {.sizeText = "1280x720(16:9)", .videoIndex = 4},
     {},
     0,
     {" -r 25 -b 576000", " -ab 128000", " -ac 2", " -s 1280x720", " -aspect 1.7778", " -ar 44100 ",
      " -f args"},
     704,
     nullptr},
    {"123 (\".MP4\") offers and uses the source's video rate",
     123,
     kNoRates,
     {.sizeText = "1280x720(16:9)", .videoIndex = 5, .videoIsSource = true},
     {},
     0,
     {" -r 25 -b 800000", " -ab 128000", " -ac 2", " -s 1280x720", " -aspect 1.7778", " -ar 44100 ",
      " -f args"},
     928,
     nullptr},
    {"device profile takes its video rate text",
     27,
     kIpodRates,
     {.sizeText = "320x240", .videoIndex = 1},
     {},
     0,
     {" -r 25 -b 600000", " -ab 128000", " -ac 2", " -s 320x240", " -aspect 1.3333", " -ar 44100 ",
      " -f args"},
     728,
     nullptr},
    {"device profile with the source's video rate",
     27,
     kIpodRates,
     {.sizeText = "320x240", .videoIndex = 5, .videoIsSource = true},
     {.videobit = "950"},
     0,
     {" -r 25 -b 950000", " -ab 128000", " -ac 2", " -s 320x240", " -aspect 1.3333", " -ar 44100 ",
      " -f args"},
     1078,
     nullptr},
    {"source size and source audio",
     2,
     kNoRates,
     {.sizeText = "The original width and height",
      .sizeIsSource = true,
      .videoIndex = 2,
      .audioIndex = 5,
      .audioIsSource = true},
     {.resolution = "720x480", .audiobit = "96"},
     0,
     {" -r 25 -b 1598000", " -ab 96000", " -ac 2", " -s 720x480", " -aspect 1.5000", " -ar 44100 ",
      " -f args"},
     1694,
     nullptr},
    {"empty length text: -t runs straight into the next option",
     1,
     kNoRates,
     {.sizeText = "320x240(4:3)", .videoIndex = 0},
     {.duration = ""},
     0,
     {" -r 25 -b 1500000", " -ab 128000", " -ac 2", " -s 320x240", " -aspect 1.3333", " -ar 44100 ",
      " -f args", " -ss 00:00:00", " -t ", 0},
     1628,
     "/opt/vc/register.dat -y  -i \"/media/in clip.avi\" -r 25 -b 1500000 -ab 128000"
     " -ac 2 -aspect 1.3333 -ss 00:00:00 -t  -s 320x240  -ar 44100  -f args"
     " -sn /out/clip.asf"},
    {"wav output counts 1500 kbit/s of audio",
     20,
     kAudioOnlyRates,
     {.sizeEnabled = false, .sizeText = "No Video", .videoIndex = 5, .audioIndex = 2},
     {},
     0,
     {"", " -ab 128000", " -ac 2", "", "", " -ar 44100 ", " -f args"},
     1500,
     nullptr},
    {"amr with the source's audio above every mode uses 12200",
     71,
     kAudioOnlyRates,
     {.sizeEnabled = false,
      .sizeText = "No Video",
      .videoIndex = 5,
      .audioIndex = 5,
      .audioIsSource = true},
     {},
     0,
     {"", " -ab 12200", " -ac 1 ", "", "", " -ar 8000 ", " -f args"},
     12,
     nullptr},
    {"amr with the source's audio between modes uses the mode below",
     71,
     kAudioOnlyRates,
     {.sizeEnabled = false,
      .sizeText = "No Video",
      .videoIndex = 5,
      .audioIndex = 5,
      .audioIsSource = true},
     {.audiobit = "8"},
     0,
     {"", " -ab 7400", " -ac 1 ", "", "", " -ar 8000 ", " -f args"},
     7,
     nullptr},
    {"amr with the source's audio below every mode uses the lowest",
     71,
     kAudioOnlyRates,
     {.sizeEnabled = false,
      .sizeText = "No Video",
      .videoIndex = 5,
      .audioIndex = 5,
      .audioIsSource = true},
     {.audiobit = "4"},
     0,
     {"", " -ab 4750", " -ac 1 ", "", "", " -ar 8000 ", " -f args"},
     5,
     nullptr},
    {"opus takes 48000 Hz where a low audio rate would give 22050",
     136,
     kNoRates,
     {.sizeText = "1280x720(720P)", .videoIndex = 2, .audioIndex = 3},
     {},
     0,
     {" -r 25 -b 2398000", " -ab 64000", " -ac 2", " -s 1280x720", " -aspect 1.7778", " -ar 48000 ",
      " -c:v libvpx-vp9 -c:a libopus -f webm"},
     2462,
     nullptr,
     " -c:v libvpx-vp9 -c:a libopus -f webm"},
    {"opus file at the lowest audio rate still takes 48000 Hz",
     138,
     kAudioOnlyRates,
     {.sizeEnabled = false, .sizeText = "No Video", .videoIndex = 5, .audioIndex = 4},
     {},
     0,
     {"", " -ab 32000", " -ac 2", "", "", " -ar 48000 ", " -vn -c:a libopus -f opus"},
     32,
     nullptr,
     " -vn -c:a libopus -f opus"},
    {"h.265 at 1080 lines and the highest quality is rated like any format profile",
     133,
     kNoRates,
     {.sizeText = "1920x1080(1080P)", .videoIndex = 0, .audioIndex = 0},
     {},
     0,
     {" -r 25 -b 6750000", " -ab 320000", " -ac 2", " -s 1920x1080", " -aspect 1.7778",
      " -ar 48000 ", " -c:v libx265 -c:a aac -f mp4"},
     7070,
     nullptr,
     " -c:v libx265 -c:a aac -f mp4"},
    {"flac keeps the source's sample rate; its estimate is the source's samples",
     139,
     kAudioOnlyRates,
     {.sizeEnabled = false, .sizeText = "No Video", .videoIndex = 5, .audioIndex = 3},
     {.sample = " 44100 Hz", .channels = " stereo"},
     0,
     {"", " -ab 64000", " -ac 2", "", "", "", " -vn -c:a flac -f flac"},
     1411,
     "/opt/vc/register.dat -y  -i \"/media/in clip.avi\" -ab 64000 -ac 2"
     " -ss 00:00:00 -t 00:01:31  -vn -c:a flac -f flac -sn /out/clip.flac",
     " -vn -c:a flac -f flac"},
    {"alac of six channels at 48000 Hz",
     140,
     kAudioOnlyRates,
     {.sizeEnabled = false, .sizeText = "No Video", .videoIndex = 5, .audioIndex = 0},
     {.sample = " 48000 Hz", .channels = " 5.1(side)"},
     0,
     {"", " -ab 320000", " -ac 2", "", "", "", " -vn -c:a alac -f ipod"},
     4608,
     nullptr,
     " -vn -c:a alac -f ipod"},
    {"lossless audio from a source whose sample rate is unknown estimates nothing",
     139,
     kAudioOnlyRates,
     {.sizeEnabled = false, .sizeText = "No Video", .videoIndex = 5, .audioIndex = 0},
     {.channels = " stereo"},
     0,
     {"", " -ab 320000", " -ac 2", "", "", "", " -vn -c:a flac -f flac"},
     0,
     nullptr,
     " -vn -c:a flac -f flac"},
};

// For each case the test fills the record, checks every field, then the estimate, then the command
// line when one is given. The AMR cases that take the source's audio show how a mode is picked:
// 128 kbit/s lies above every mode and gives 12200, 8 lies between modes and gives 7400, and 4
// lies below them all and gives 4750; the estimates round these to 12, 7 and 5.
TEST(JobRecord, FillsEveryFieldBuildsTheCommandLineAndEstimates) {
  // Across these cases, audio picks 0 to 4 give -ab 320000, 192000, 128000, 64000 and 32000 with
  // -ar 48000, 44100, 44100, 22050 and 22050. Opus always takes 48000, 3gp and amr use AMR rates
  // at 8000 Hz, and flac and alac get no -ar at all.
  for (const FillCase& c : kFillCases) {
    SCOPED_TRACE(c.name);
    const CurrentProfile profile = profileFor(c.profile, c.rates, c.encoderArgs);
    const Toriginalinfo info = infoFrom(c.source);
    // Only the start varies. endseconds always equals fullseconds, so each case runs to the
    // source's end and its length is the probed duration plus one second: 00:00:40 gives 00:00:41
    // with the start at 65 s.
    const TimeWindow window{.fullseconds = 90, .startseconds = c.startSeconds, .endseconds = 90};
    // The extension comes from the profile, as the command lines show: .asf, .mp3, .3gp, .mpg and
    // .flac.
    const std::string outfile = "/out/clip" + profile.extension();

    // The stale record is a temporary; the filled record comes back inside the result.
    const JobRecordResult result =
        fillJobRecord(staleRecord(), {info, window, profile, c.quality}, outfile);

    ASSERT_TRUE(result.has_value()) << problemText(result.error());
    const intputrec& record = *result;
    EXPECT_EQ(record.exefile, "/opt/vc/register.dat");
    EXPECT_EQ(record.workdir, "/opt/vc/");
    EXPECT_EQ(record.infile, info.filename);
    EXPECT_EQ(record.outfile, outfile);
    EXPECT_EQ(record.videoopt, c.expected.videoopt);
    EXPECT_EQ(record.audioopt, c.expected.audioopt);
    EXPECT_EQ(record.channelopt, c.expected.channelopt);
    EXPECT_EQ(record.sizeopt, c.expected.sizeopt);
    EXPECT_EQ(record.aspectopt, c.expected.aspectopt);
    EXPECT_EQ(record.rateopt, c.expected.rateopt);
    EXPECT_EQ(record.formatopt, c.expected.formatopt);
    // duration comes from the probed length text, without the extra second that the length option
    // carries.
    EXPECT_EQ(record.startopt, c.expected.startopt);
    EXPECT_EQ(record.lengthopt, c.expected.lengthopt);
    EXPECT_EQ(record.duration, c.expected.duration);
    EXPECT_EQ(bitRateEstimate(info, profile, c.quality), c.estimate);
    // The expected lines show the order commandLineText uses: exefile and -y, the quoted input,
    // the video, audio, channel and aspect options, start, length, size, rate, format, then -sn
    // and the output. The options keep their own leading and trailing blanks, so some joins show
    // two spaces.
    if (c.commandLine != nullptr) {
      EXPECT_EQ(commandLineText(record), c.commandLine);
    }
  }
}

// Each case leaves one thing the options need impossible to work out and expects a refusal with a
// non-empty reason: a size text with no height, an empty or zero height, a source width that is
// not a number, a video or audio index of -1, a device rate whose text is empty, or a disc profile
// with no norm text.
TEST(JobRecord, RefusesJobsWhoseOptionsCannotBeWorkedOut) {
  struct Case {
    const char* name;
    int profile;
    std::array<const char*, 5> rates;
    QualitySelection quality;
    const char* resolution;
  } cases[] = {
      {"size entry without a height", 1, kNoRates, {.sizeText = "No Video"}, "640x480"},
      {"size entry with an empty height", 1, kNoRates, {.sizeText = "320x"}, "640x480"},
      {"zero height would divide by zero", 1, kNoRates, {.sizeText = "320x0"}, "640x480"},
      {"source frame size that is not a number",
       1,
       kNoRates,
       {.sizeText = "The original width and height", .sizeIsSource = true},
       "abcx240"},
      {"no video quality picked",
       1,
       kNoRates,
       {.sizeText = "320x240", .videoIndex = -1},
       "640x480"},
      {"no audio quality picked",
       1,
       kNoRates,
       {.sizeText = "320x240", .audioIndex = -1},
       "640x480"},
      {"device rate that the rate list never reached",
       27,
       {"768", "", "", "", ""},
       {.sizeText = "320x240", .videoIndex = 1},
       "640x480"},
      {"disc profile without a television norm", 114, kNoRates, {.sizeText = ""}, "640x480"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CurrentProfile profile = profileFor(c.profile, c.rates, " -f args");
    const Toriginalinfo info = infoFrom({.resolution = c.resolution});
    // The window stays at its defaults; the cases differ only in profile, rates, picks and
    // resolution.
    const TimeWindow window;
    const JobRecordResult result =
        fillJobRecord(staleRecord(), {info, window, profile, c.quality}, "/out/x");
    EXPECT_FALSE(result.has_value());
    EXPECT_FALSE(problemText(result.error()).empty());
  }
}

// A size text with no readable height adds no video share, so only the 128 kbit/s of audio index 2
// remains, even though fillJobRecord refuses this same text.
TEST(JobRecord, SizeTextWithoutHeightEstimatesNoVideoShare) {
  const CurrentProfile profile = profileFor(1, kNoRates, "");
  const QualitySelection quality{.sizeText = "No Video", .videoIndex = 0, .audioIndex = 2};
  EXPECT_EQ(bitRateEstimate(infoFrom({}), profile, quality), 128);
}

// The aspect is width / height kept to five significant digits and shown with four decimals: 1000
// / 3 = 333.333… keeps 333.33 and shows 333.3300, 1920 / 100 shows 19.2000 and 100 / 300 shows
// 0.3333.
TEST(JobRecord, AspectKeepsFiveSignificantDigitsWithFourDecimals) {
  struct Case {
    const char* size;
    const char* aspect;
  } cases[] = {{"320x240(4:3)", " -aspect 1.3333"}, {"720x576", " -aspect 1.2500"},
               {"1280x720", " -aspect 1.7778"},     {"1920x100", " -aspect 19.2000"},
               {"1000x3", " -aspect 333.3300"},     {"100x300", " -aspect 0.3333"}};
  const CurrentProfile profile = profileFor(1, kNoRates, "");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const Toriginalinfo info = infoFrom({});
    const TimeWindow window;
    const QualitySelection quality{.sizeText = c.size};
    const auto result = fillJobRecord(staleRecord(), {info, window, profile, quality}, "/o");
    ASSERT_TRUE(result.has_value()) << problemText(result.error());
    EXPECT_EQ(result->aspectopt, c.aspect);
  }
}

// Sizes count a kbit as 1000 bits and an MB as 1048576 bytes: 1628 × 90 = 146520 kbit, which is
// 18315000 bytes or 17.466 MB, shown as 17.47MB. Large values keep five significant digits: 12000
// × 7200 kbit is 10299.68 MB and shows as 10300.00MB.
TEST(JobRecord, OutputSizeTextInMegabytesWithoutThirtyTwoBitOverflow) {
  struct Case {
    int64_t kbitPerSecond;
    int64_t seconds;
    const char* text;
  } cases[] = {
      {1628, 90, "17.47MB"},
      {1500, 3600, "643.73MB"},
      {0, 90, "0.00MB"},
      {128, 0, "0.00MB"},
      {12000, 7200, "10300.00MB"},  // five significant digits
      // 50000 kbit/s for a day is 4.32e9 kbit: past a 32-bit product.
      {50000, 86400, "514980.00MB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kbitPerSecond) + " kbit/s for " + std::to_string(c.seconds));
    // The last case needs 4320000000 kbit, beyond 32-bit range; it comes to 514984.1 MB, which
    // five significant digits show as 514980.00MB.
    EXPECT_EQ(outputSizeText(c.kbitPerSecond, c.seconds), c.text);
  }
}

// Catches a lossless estimate shown as firmly as a rated one, or a rated one marked as rough.
TEST(JobRecord, OnlyLosslessAudioEstimatesAreMarkedApproximate) {
  struct Case {
    int profile;
    const char* encoderArgs;
    const char* text;
  } cases[] = {
      {139, " -vn -c:a flac -f flac", "~15.14MB"},
      {140, " -vn -c:a alac -f ipod", "~15.14MB"},
      {138, " -vn -c:a libopus -f opus", "1.37MB"},
      {17, " -vn -c:a libmp3lame -f mp3", "1.37MB"},
  };
  // A 44100 Hz stereo source makes the lossless estimate 1411 kbit/s, and 90 s of it is 15.14MB
  // with the "~" mark; the rated profiles count the 128 kbit/s of audio index 2, which gives
  // 1.37MB with no mark.
  const Toriginalinfo info = infoFrom({.sample = " 44100 Hz", .channels = " stereo"});
  const QualitySelection quality{
      .sizeEnabled = false, .sizeText = "No Video", .videoIndex = 5, .audioIndex = 2};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.encoderArgs);
    const CurrentProfile profile = profileFor(c.profile, kAudioOnlyRates, c.encoderArgs);
    EXPECT_EQ(estimatedOutputSize(info, profile, quality), c.text);
  }
}

// The refresh may change the "Output Size" cell and nothing else. Each row's window spans 5
// seconds, yet the sizes follow the probed duration: 90 s at 1628 kbit/s gives 17.47MB, 60 s of
// 640x480 at 3128 kbit/s (video 3000 plus audio 128) gives 22.37MB, and an unreadable duration
// gives 0.00MB.
TEST(JobRecord, RefreshRewritesOnlyTheOutputSizeCells) {
  JobList list;
  const struct {
    const char* resolution;
    const char* duration;
    const char* size;
  } rows[] = {{"320x240", "00:01:30", "17.47MB"},
              {"640x480", "00:01:00", "22.37MB"},
              {"640x480", "garbage", "0.00MB"}};
  for (const auto& row : rows) {
    JobRow jobRow;
    // Placeholder cells; afterwards only the one at kColumnOutputSize may differ.
    jobRow.cells = {"title", "size", "time", "old", "Finish"};
    jobRow.checked = true;
    jobRow.selected = false;
    list.append(jobRow, infoFrom({.resolution = row.resolution, .duration = row.duration}),
                {.fullseconds = 5, .startseconds = 1, .endseconds = 4});
  }
  // A copy taken before the refresh, against which every other cell, flag, probed duration and
  // start second is compared.
  const JobList before = list;
  const CurrentProfile profile = profileFor(1, kNoRates, "");
  const QualitySelection quality{.sizeText = "The original width and height",
                                 .sizeIsSource = true,
                                 .videoIndex = 0,
                                 .audioIndex = 2};

  refreshOutputSizes(list, profile, quality);

  ASSERT_EQ(list.count(), static_cast<int>(std::size(rows)));
  for (int i = 0; i < list.count(); ++i) {
    SCOPED_TRACE(i);
    JobRow expected = before.row(i);
    expected.cells[kColumnOutputSize] = rows[i].size;
    EXPECT_EQ(list.row(i).cells, expected.cells);
    EXPECT_EQ(list.row(i).checked, expected.checked);
    EXPECT_EQ(list.row(i).selected, expected.selected);
    EXPECT_EQ(list.info(i).duration, before.info(i).duration);
    EXPECT_EQ(list.window(i).startseconds, before.window(i).startseconds);
  }
}

// Number formatting must keep a decimal point even under a locale whose decimal separator is a
// comma.
TEST(JobRecord, DecimalPointWhateverTheLocale) {
  TempFolder folder;
  const CurrentProfile profile = profileFor(1, kNoRates, "");
  const Toriginalinfo info = infoFrom({});
  const TimeWindow window;
  const QualitySelection quality{.sizeText = "320x240(4:3)", .videoIndex = 0};
  std::string localeText;
  std::optional<JobRecordResult> result;
  std::string sizeText;
  {
    const ScopedCommaLocale commaLocale(folder);
    if (!commaLocale.active()) GTEST_SKIP() << "no locale with a decimal comma";
    // Shows that the comma locale reaches printf-style formatting, so a pass below does not just
    // mean the locale never took effect.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    localeText = probe;
    // Both results are taken while the comma locale is in force and compared only after the block.
    result = fillJobRecord(staleRecord(), {info, window, profile, quality}, "/o");
    sizeText = outputSizeText(1628, 90);
  }

  ASSERT_EQ(localeText, "1,5") << "the locale did not take effect";
  ASSERT_TRUE(result->has_value()) << problemText(result->error());
  EXPECT_EQ((*result)->aspectopt, " -aspect 1.3333");
  EXPECT_EQ(sizeText, "17.47MB");
}

}  // namespace

namespace {

// Catches the end of every file being cut off: the probed length counts whole seconds, so a
// job that runs to the source's end must ask the encoder for one second more, while a job whose
// end the user set keeps its exact length.
TEST(JobRecord, AJobToTheSourcesEndAsksForOneSecondMore) {
  // Windows are given as {fullseconds, startseconds, endseconds}. When endseconds equals
  // fullseconds, the length is the probed text plus one second, so 00:59:59 becomes 01:00:00 and
  // 00:00:00 becomes 00:00:01. An end set earlier keeps the probed 00:00:20, and an empty text
  // leaves " -t " with nothing after it.
  struct Case {
    const char* name;
    const char* duration;
    TimeWindow window;
    const char* lengthopt;
  } cases[] = {
      {"whole source", "00:00:02", {2, 0, 2}, " -t 00:00:03"},
      {"start moved, end at the source's end", "00:00:30", {90, 60, 90}, " -t 00:00:31"},
      {"end set earlier", "00:00:20", {90, 10, 30}, " -t 00:00:20"},
      {"a single frame", "00:00:00", {0, 0, 0}, " -t 00:00:01"},
      {"an hour", "00:59:59", {3599, 0, 3599}, " -t 01:00:00"},
      {"no readable length", "", {0, 0, 0}, " -t "},
  };
  const CurrentProfile profile = profileFor(1, kNoRates, " -f args");
  const QualitySelection quality{.sizeText = "320x240(4:3)", .videoIndex = 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Toriginalinfo info = infoFrom({.duration = c.duration});
    const JobRecordResult result =
        fillJobRecord(staleRecord(), {info, c.window, profile, quality}, "/o");
    ASSERT_TRUE(result.has_value()) << problemText(result.error());
    EXPECT_EQ(result->lengthopt, c.lengthopt);
    EXPECT_EQ(result->duration, secondsFromHhmmss(c.duration)) << "the progress keeps the length";
  }
}

}  // namespace
