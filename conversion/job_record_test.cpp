#include "conversion/job_record.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <stdexcept>

#include "profiles/catalogue.h"
#include "tests/support/test_env.h"

namespace {

constexpr std::array<const char*, 5> kNoRates{"", "", "", "", ""};
constexpr std::array<const char*, 5> kAudioOnlyRates{"*", "", "", "", ""};
/// Index 0 is "Higher Quality", as the selection stores them.
constexpr std::array<const char*, 5> kIpodRates{"768", "600", "500", "400", "300"};

CurrentProfile profileFor(int number, const std::array<const char*, 5>& rates,
                          const char* encoderArgs) {
  CurrentProfile profile;
  profile.number = number;
  profile.displayName = std::string(displayNameOf(number).value());
  for (size_t i = 0; i < rates.size(); ++i)
    profile.videoRates[i] = rates[i];
  profile.encoderArgs = encoderArgs;
  return profile;
}

/// A record left over from an earlier job: every field a fill owns must be rewritten.
intputrec staleRecord() {
  intputrec record;
  record.exefile = "/opt/vc/register.dat";
  record.workdir = "/opt/vc/";
  for (auto field :
       {&intputrec::infile, &intputrec::outfile, &intputrec::videoopt, &intputrec::audioopt,
        &intputrec::formatopt, &intputrec::sizeopt, &intputrec::rateopt, &intputrec::channelopt,
        &intputrec::aspectopt, &intputrec::startopt, &intputrec::lengthopt}) {
    record.*field = " stale";
  }
  record.duration = 4242;
  return record;
}

struct Source {
  const char* resolution = "640x480";
  const char* duration = "00:01:30";
  const char* videobit = "800";
  const char* audiobit = "128";
};

Toriginalinfo infoFrom(const Source& source) {
  Toriginalinfo info;
  info.filename = "/media/in clip.avi";
  info.resolution = source.resolution;
  info.duration = source.duration;
  info.videobit = source.videobit;
  info.audiobit = source.audiobit;
  return info;
}

struct Expected {
  const char* videoopt;
  const char* audioopt;
  const char* channelopt;
  const char* sizeopt;
  const char* aspectopt;
  const char* rateopt;
  const char* formatopt;
  const char* startopt = " -ss 00:00:00";
  const char* lengthopt = " -t 00:01:30";
  int32_t duration = 90;
};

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
};

const FillCase kFillCases[] = {
    {.name = "format profile, 320x240(4:3) at the highest quality",
     .profile = 1,
     .rates = kNoRates,
     .quality = {.sizeText = "320x240(4:3)", .videoIndex = 0},
     .source = {},
     .startSeconds = 0,
     .expected = {.videoopt = " -r 25 -b 1500000",
                  .audioopt = " -ab 128000",
                  .channelopt = " -ac 2",
                  .sizeopt = " -s 320x240",
                  .aspectopt = " -aspect 1.3333",
                  .rateopt = " -ar 44100 ",
                  .formatopt = " -f args"},
     .estimate = 1628,
     .commandLine = "/opt/vc/register.dat -y  -i \"/media/in clip.avi\" -r 25 -b 1500000 -ab 128000"
                    " -ac 2 -aspect 1.3333 -ss 00:00:00 -t 00:01:30 -s 320x240  -ar 44100  -f args"
                    " -sn /out/clip.asf"},
    {.name = "format profile, 720x576 at normal quality, mono, trimmed start",
     .profile = 111,
     .rates = kNoRates,
     .quality = {.sizeText = "720x576", .videoIndex = 2, .audioIndex = 1, .channelIndex = 0},
     .source = {.duration = "00:00:40"},
     .startSeconds = 65,
     .expected = {.videoopt = " -r 25 -b 1918000",
                  .audioopt = " -ab 192000",
                  .channelopt = " -ac 1",
                  .sizeopt = " -s 720x576",
                  .aspectopt = " -aspect 1.2500",
                  .rateopt = " -ar 44100 ",
                  .formatopt = " -f args",
                  .startopt = " -ss 00:01:05",
                  .lengthopt = " -t 00:00:40",
                  .duration = 40},
     .estimate = 2110,
     .commandLine = nullptr},
    {.name = "half-way video share rounds down to even",
     .profile = 1,
     .rates = kNoRates,
     .quality = {.sizeText = "320x242", .videoIndex = 0, .audioIndex = 3},
     .source = {},
     .startSeconds = 0,
     .expected = {.videoopt = " -r 25 -b 1512000",
                  .audioopt = " -ab 64000",
                  .channelopt = " -ac 2",
                  .sizeopt = " -s 320x242",
                  .aspectopt = " -aspect 1.3223",
                  .rateopt = " -ar 22050 ",
                  .formatopt = " -f args"},
     .estimate = 1576,
     .commandLine = nullptr},
    {.name = "half-way video share rounds up to even, highest audio",
     .profile = 1,
     .rates = kNoRates,
     .quality = {.sizeText = "320x246", .videoIndex = 0, .audioIndex = 0},
     .source = {},
     .startSeconds = 0,
     .expected = {.videoopt = " -r 25 -b 1538000",
                  .audioopt = " -ab 320000",
                  .channelopt = " -ac 2",
                  .sizeopt = " -s 320x246",
                  .aspectopt = " -aspect 1.3008",
                  .rateopt = " -ar 48000 ",
                  .formatopt = " -f args"},
     .estimate = 1858,
     .commandLine = nullptr},
    {.name = "audio-only device profile: no video, size or aspect",
     .profile = 17,
     .rates = kAudioOnlyRates,
     .quality = {.sizeEnabled = false, .sizeText = "No Video", .videoIndex = 5, .audioIndex = 0},
     .source = {},
     .startSeconds = 0,
     .expected = {.videoopt = "",
                  .audioopt = " -ab 320000",
                  .channelopt = " -ac 2",
                  .sizeopt = "",
                  .aspectopt = "",
                  .rateopt = " -ar 48000 ",
                  .formatopt = " -f args"},
     .estimate = 320,
     .commandLine = "/opt/vc/register.dat -y  -i \"/media/in clip.avi\" -ab 320000 -ac 2"
                    " -ss 00:00:00 -t 00:01:30  -ar 48000  -f args -sn /out/clip.mp3"},
    {.name = "3gp forces AMR rate, 8000 Hz and one channel whatever the channel box says",
     .profile = 8,
     .rates = kNoRates,
     .quality = {.sizeText = "176x144", .videoIndex = 2, .audioIndex = 0, .channelIndex = 1},
     .source = {},
     .startSeconds = 0,
     .expected = {.videoopt = " -r 25 -b 480000",
                  .audioopt = " -ab 12200",
                  .channelopt = " -ac 1 ",
                  .sizeopt = " -s 176x144",
                  .aspectopt = " -aspect 1.2222",
                  .rateopt = " -ar 8000 ",
                  .formatopt = " -f args"},
     .estimate = 492,
     .commandLine = "/opt/vc/register.dat -y  -i \"/media/in clip.avi\" -r 25 -b 480000 -ab 12200"
                    " -ac 1  -aspect 1.2222 -ss 00:00:00 -t 00:01:30 -s 176x144  -ar 8000  -f args"
                    " -sn /out/clip.3gp"},
    {.name = "3gp AMR mode 5.9 kbit/s estimates 6",
     .profile = 8,
     .rates = kNoRates,
     .quality = {.sizeText = "176x144", .videoIndex = 2, .audioIndex = 3},
     .source = {},
     .startSeconds = 0,
     .expected = {.videoopt = " -r 25 -b 480000",
                  .audioopt = " -ab 5900",
                  .channelopt = " -ac 1 ",
                  .sizeopt = " -s 176x144",
                  .aspectopt = " -aspect 1.2222",
                  .rateopt = " -ar 8000 ",
                  .formatopt = " -f args"},
     .estimate = 486,
     .commandLine = nullptr},
    {.name = "SVCD NTSC: target preset only, channel option kept",
     .profile = 113,
     .rates = kNoRates,
     .quality = {.sizeText = "NTSC"},
     .source = {},
     .startSeconds = 0,
     .expected = {.videoopt = "",
                  .audioopt = "",
                  .channelopt = " -ac 2",
                  .sizeopt = "",
                  .aspectopt = "",
                  .rateopt = "",
                  .formatopt = " -target ntsc-svcd "},
     .estimate = 1948,
     .commandLine = "/opt/vc/register.dat -y  -i \"/media/in clip.avi\" -ac 2 -ss 00:00:00"
                    " -t 00:01:30  -target ntsc-svcd  -sn /out/clip.mpg"},
    {.name = "DVD PAL",
     .profile = 114,
     .rates = kNoRates,
     .quality = {.sizeText = "PAL", .channelIndex = 0},
     .source = {},
     .startSeconds = 0,
     .expected = {.videoopt = "",
                  .audioopt = "",
                  .channelopt = " -ac 1",
                  .sizeopt = "",
                  .aspectopt = "",
                  .rateopt = "",
                  .formatopt = " -target pal-dvd "},
     .estimate = 3222,
     .commandLine = nullptr},
    {.name = "VCD PAL",
     .profile = 112,
     .rates = kNoRates,
     .quality = {.sizeText = "PAL"},
     .source = {},
     .startSeconds = 0,
     .expected = {.videoopt = "",
                  .audioopt = "",
                  .channelopt = " -ac 2",
                  .sizeopt = "",
                  .aspectopt = "",
                  .rateopt = "",
                  .formatopt = " -target pal-vcd "},
     .estimate = 1393,
     .commandLine = nullptr},
    {.name = "MP4 profile: \"Lower Quality\" is an ordinary table entry",
     .profile = 4,
     .rates = kNoRates,
     .quality = {.sizeText = "640x480", .videoIndex = 4, .audioIndex = 4},
     .source = {},
     .startSeconds = 0,
     .expected = {.videoopt = " -r 25 -b 725000",
                  .audioopt = " -ab 32000",
                  .channelopt = " -ac 2",
                  .sizeopt = " -s 640x480",
                  .aspectopt = " -aspect 1.3333",
                  .rateopt = " -ar 22050 ",
                  .formatopt = " -f args"},
     .estimate = 757,
     .commandLine = nullptr},
    {.name = "122 uses the MP4 Normal factors",
     .profile = 122,
     .rates = kNoRates,
     .quality = {.sizeText = "1280x720(16:9)", .videoIndex = 0},
     .source = {},
     .startSeconds = 0,
     .expected = {.videoopt = " -r 25 -b 4500000",
                  .audioopt = " -ab 128000",
                  .channelopt = " -ac 2",
                  .sizeopt = " -s 1280x720",
                  .aspectopt = " -aspect 1.7778",
                  .rateopt = " -ar 44100 ",
                  .formatopt = " -f args"},
     .estimate = 4628,
     .commandLine = nullptr},
    {.name = "123 uses the MP4 Excellent factors",
     .profile = 123,
     .rates = kNoRates,
     .quality = {.sizeText = "1280x720(16:9)", .videoIndex = 0},
     .source = {},
     .startSeconds = 0,
     .expected = {.videoopt = " -r 25 -b 7495000",
                  .audioopt = " -ab 128000",
                  .channelopt = " -ac 2",
                  .sizeopt = " -s 1280x720",
                  .aspectopt = " -aspect 1.7778",
                  .rateopt = " -ar 44100 ",
                  .formatopt = " -f args"},
     .estimate = 7623,
     .commandLine = nullptr},
    {.name = "118 uses the MP4 Mini factors",
     .profile = 118,
     .rates = kNoRates,
     .quality = {.sizeText = "1280x720(16:9)", .videoIndex = 4},
     .source = {},
     .startSeconds = 0,
     .expected = {.videoopt = " -r 25 -b 576000",
                  .audioopt = " -ab 128000",
                  .channelopt = " -ac 2",
                  .sizeopt = " -s 1280x720",
                  .aspectopt = " -aspect 1.7778",
                  .rateopt = " -ar 44100 ",
                  .formatopt = " -f args"},
     .estimate = 704,
     .commandLine = nullptr},
    {.name = "123 (\".MP4\") offers and uses the source's video rate",
     .profile = 123,
     .rates = kNoRates,
     .quality = {.sizeText = "1280x720(16:9)", .videoIndex = 5, .videoIsSource = true},
     .source = {},
     .startSeconds = 0,
     .expected = {.videoopt = " -r 25 -b 800000",
                  .audioopt = " -ab 128000",
                  .channelopt = " -ac 2",
                  .sizeopt = " -s 1280x720",
                  .aspectopt = " -aspect 1.7778",
                  .rateopt = " -ar 44100 ",
                  .formatopt = " -f args"},
     .estimate = 928,
     .commandLine = nullptr},
    {.name = "device profile takes its video rate text",
     .profile = 27,
     .rates = kIpodRates,
     .quality = {.sizeText = "320x240", .videoIndex = 1},
     .source = {},
     .startSeconds = 0,
     .expected = {.videoopt = " -r 25 -b 600000",
                  .audioopt = " -ab 128000",
                  .channelopt = " -ac 2",
                  .sizeopt = " -s 320x240",
                  .aspectopt = " -aspect 1.3333",
                  .rateopt = " -ar 44100 ",
                  .formatopt = " -f args"},
     .estimate = 728,
     .commandLine = nullptr},
    {.name = "device profile with the source's video rate",
     .profile = 27,
     .rates = kIpodRates,
     .quality = {.sizeText = "320x240", .videoIndex = 5, .videoIsSource = true},
     .source = {.videobit = "950"},
     .startSeconds = 0,
     .expected = {.videoopt = " -r 25 -b 950000",
                  .audioopt = " -ab 128000",
                  .channelopt = " -ac 2",
                  .sizeopt = " -s 320x240",
                  .aspectopt = " -aspect 1.3333",
                  .rateopt = " -ar 44100 ",
                  .formatopt = " -f args"},
     .estimate = 1078,
     .commandLine = nullptr},
    {.name = "source size and source audio",
     .profile = 2,
     .rates = kNoRates,
     .quality = {.sizeText = "The original width and height",
                 .sizeIsSource = true,
                 .videoIndex = 2,
                 .audioIndex = 5,
                 .audioIsSource = true},
     .source = {.resolution = "720x480", .audiobit = "96"},
     .startSeconds = 0,
     .expected = {.videoopt = " -r 25 -b 1598000",
                  .audioopt = " -ab 96000",
                  .channelopt = " -ac 2",
                  .sizeopt = " -s 720x480",
                  .aspectopt = " -aspect 1.5000",
                  .rateopt = " -ar 44100 ",
                  .formatopt = " -f args"},
     .estimate = 1694,
     .commandLine = nullptr},
    {.name = "empty length text: -t runs straight into the next option",
     .profile = 1,
     .rates = kNoRates,
     .quality = {.sizeText = "320x240(4:3)", .videoIndex = 0},
     .source = {.duration = ""},
     .startSeconds = 0,
     .expected = {.videoopt = " -r 25 -b 1500000",
                  .audioopt = " -ab 128000",
                  .channelopt = " -ac 2",
                  .sizeopt = " -s 320x240",
                  .aspectopt = " -aspect 1.3333",
                  .rateopt = " -ar 44100 ",
                  .formatopt = " -f args",
                  .lengthopt = " -t ",
                  .duration = 0},
     .estimate = 1628,
     .commandLine = "/opt/vc/register.dat -y  -i \"/media/in clip.avi\" -r 25 -b 1500000 -ab 128000"
                    " -ac 2 -aspect 1.3333 -ss 00:00:00 -t  -s 320x240  -ar 44100  -f args"
                    " -sn /out/clip.asf"},
    {.name = "wav output counts 1500 kbit/s of audio",
     .profile = 20,
     .rates = kAudioOnlyRates,
     .quality = {.sizeEnabled = false, .sizeText = "No Video", .videoIndex = 5, .audioIndex = 2},
     .source = {},
     .startSeconds = 0,
     .expected = {.videoopt = "",
                  .audioopt = " -ab 128000",
                  .channelopt = " -ac 2",
                  .sizeopt = "",
                  .aspectopt = "",
                  .rateopt = " -ar 44100 ",
                  .formatopt = " -f args"},
     .estimate = 1500,
     .commandLine = nullptr},
    {.name = "amr with the source's audio above every mode uses 12200",
     .profile = 71,
     .rates = kAudioOnlyRates,
     .quality = {.sizeEnabled = false,
                 .sizeText = "No Video",
                 .videoIndex = 5,
                 .audioIndex = 5,
                 .audioIsSource = true},
     .source = {},
     .startSeconds = 0,
     .expected = {.videoopt = "",
                  .audioopt = " -ab 12200",
                  .channelopt = " -ac 1 ",
                  .sizeopt = "",
                  .aspectopt = "",
                  .rateopt = " -ar 8000 ",
                  .formatopt = " -f args"},
     .estimate = 12,
     .commandLine = nullptr},
    {.name = "amr with the source's audio between modes uses the mode below",
     .profile = 71,
     .rates = kAudioOnlyRates,
     .quality = {.sizeEnabled = false,
                 .sizeText = "No Video",
                 .videoIndex = 5,
                 .audioIndex = 5,
                 .audioIsSource = true},
     .source = {.audiobit = "8"},
     .startSeconds = 0,
     .expected = {.videoopt = "",
                  .audioopt = " -ab 7400",
                  .channelopt = " -ac 1 ",
                  .sizeopt = "",
                  .aspectopt = "",
                  .rateopt = " -ar 8000 ",
                  .formatopt = " -f args"},
     .estimate = 7,
     .commandLine = nullptr},
    {.name = "amr with the source's audio below every mode uses the lowest",
     .profile = 71,
     .rates = kAudioOnlyRates,
     .quality = {.sizeEnabled = false,
                 .sizeText = "No Video",
                 .videoIndex = 5,
                 .audioIndex = 5,
                 .audioIsSource = true},
     .source = {.audiobit = "4"},
     .startSeconds = 0,
     .expected = {.videoopt = "",
                  .audioopt = " -ab 4750",
                  .channelopt = " -ac 1 ",
                  .sizeopt = "",
                  .aspectopt = "",
                  .rateopt = " -ar 8000 ",
                  .formatopt = " -f args"},
     .estimate = 5,
     .commandLine = nullptr},
};

TEST(JobRecord, FillsEveryFieldBuildsTheCommandLineAndEstimates) {
  for (const FillCase& c : kFillCases) {
    SCOPED_TRACE(c.name);
    const CurrentProfile profile = profileFor(c.profile, c.rates, " -f args");
    const Toriginalinfo info = infoFrom(c.source);
    const TimeWindow window{.fullseconds = 90, .startseconds = c.startSeconds, .endseconds = 90};
    const std::string outfile = "/out/clip" + profile.extension();

    const JobRecordResult result =
        fillJobRecord(staleRecord(), {info, window, profile, c.quality}, outfile);

    ASSERT_TRUE(result.record.has_value()) << result.error;
    const intputrec& record = *result.record;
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
    EXPECT_EQ(record.startopt, c.expected.startopt);
    EXPECT_EQ(record.lengthopt, c.expected.lengthopt);
    EXPECT_EQ(record.duration, c.expected.duration);
    EXPECT_EQ(bitRateEstimate(info, profile, c.quality), c.estimate);
    if (c.commandLine != nullptr) {
      EXPECT_EQ(commandLineText(record), c.commandLine);
    }
  }
}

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
    const TimeWindow window;
    const JobRecordResult result =
        fillJobRecord(staleRecord(), {info, window, profile, c.quality}, "/out/x");
    EXPECT_FALSE(result.record.has_value());
    EXPECT_FALSE(result.error.empty());
  }
}

TEST(JobRecord, SizeTextWithoutHeightEstimatesNoVideoShare) {
  const CurrentProfile profile = profileFor(1, kNoRates, "");
  const QualitySelection quality{.sizeText = "No Video", .videoIndex = 0, .audioIndex = 2};
  EXPECT_EQ(bitRateEstimate(infoFrom({}), profile, quality), 128);
}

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
    ASSERT_TRUE(result.record.has_value()) << result.error;
    EXPECT_EQ(result.record->aspectopt, c.aspect);
  }
}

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
    EXPECT_EQ(outputSizeText(c.kbitPerSecond, c.seconds), c.text);
  }
}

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
    jobRow.cells = {"title", "size", "time", "old", "Finish"};
    jobRow.checked = true;
    jobRow.selected = false;
    list.rows.push_back(jobRow);
    list.info.push_back(infoFrom({.resolution = row.resolution, .duration = row.duration}));
    list.windows.push_back({.fullseconds = 5, .startseconds = 1, .endseconds = 4});
  }
  const JobList before = list;
  const CurrentProfile profile = profileFor(1, kNoRates, "");
  const QualitySelection quality{.sizeText = "The original width and height",
                                 .sizeIsSource = true,
                                 .videoIndex = 0,
                                 .audioIndex = 2};

  refreshOutputSizes(list, profile, quality);

  ASSERT_EQ(list.rows.size(), std::size(rows));
  for (size_t i = 0; i < list.rows.size(); ++i) {
    SCOPED_TRACE(i);
    JobRow expected = before.rows[i];
    expected.cells[kColumnOutputSize] = rows[i].size;
    EXPECT_EQ(list.rows[i].cells, expected.cells);
    EXPECT_EQ(list.rows[i].checked, expected.checked);
    EXPECT_EQ(list.rows[i].selected, expected.selected);
    EXPECT_EQ(list.info[i].duration, before.info[i].duration);
    EXPECT_EQ(list.windows[i].startseconds, before.windows[i].startseconds);
  }
}

/// Makes `name` available, building it into a private folder with localedef when the system
/// lacks it. Returns false when neither works.
bool haveLocale(const char* name, const TempFolder& folder) {
  try {
    std::locale probe(name);
    return true;
  } catch (const std::runtime_error&) {
  }
  const int status = runProgram({"localedef", "-i", "de_DE", "-f", "UTF-8", folder.file(name)});
  if (status != 0)
    return false;
  setenv("LOCPATH", folder.path().c_str(), 1);
  try {
    std::locale probe(name);
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

TEST(JobRecord, DecimalPointWhateverTheLocale) {
  TempFolder folder;
  const char* const commaLocale = "de_DE.UTF-8";
  if (!haveLocale(commaLocale, folder))
    GTEST_SKIP() << "no locale with a decimal comma";
  std::locale::global(std::locale(commaLocale));
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  const std::string localeText = probe;

  const CurrentProfile profile = profileFor(1, kNoRates, "");
  const Toriginalinfo info = infoFrom({});
  const TimeWindow window;
  const QualitySelection quality{.sizeText = "320x240(4:3)", .videoIndex = 0};
  const auto result = fillJobRecord(staleRecord(), {info, window, profile, quality}, "/o");
  const std::string sizeText = outputSizeText(1628, 90);
  std::locale::global(std::locale::classic());
  unsetenv("LOCPATH");

  ASSERT_EQ(localeText, "1,5") << "the locale did not take effect";
  ASSERT_TRUE(result.record.has_value()) << result.error;
  EXPECT_EQ(result.record->aspectopt, " -aspect 1.3333");
  EXPECT_EQ(sizeText, "17.47MB");
}

}  // namespace
