/*
 * Tests commandLineText and commandArgv. Pure tests on hand-built records check the exact text and
 * argument list. A fixture then runs the real encoder through runProgram to show that argv with
 * awkward names opens the intended files. The fixture's folder_ holds a one-second clip that all
 * its tests share, from SetUpTestSuite to TearDownTestSuite.
 */
#include "conversion/intputrec.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "conversion/job_record.h"
#include "profiles/catalogue.h"
#include "tests/support/awkward_names.h"
#include "tests/support/media_summary.h"
#include "tests/support/test_env.h"

namespace {

// Fills every option field with blanks placed as a record might carry them: channelopt and rateopt
// end with a blank, and formatopt starts with two. The tests can then see how each form treats
// stray blanks.
intputrec recordWithOptions() {
  intputrec record;
  record.exefile = "/opt/vc/register.dat";
  record.workdir = "/opt/vc/";
  record.infile = "/media/in clip.avi";
  record.outfile = "/out/my clip.avi";
  record.videoopt = " -r 25 -b 1500000";
  record.audioopt = " -ab 128000";
  record.channelopt = " -ac 1 ";
  record.aspectopt = " -aspect 1.3333";
  record.startopt = " -ss 00:00:00";
  record.lengthopt = " -t 00:01:30";
  record.sizeopt = " -s 320x240";
  record.rateopt = " -ar 44100 ";
  record.formatopt = "  -vcodec mpeg4  -acodec mp2";
  return record;
}

// With no options the text still holds doubled blanks. " -y " followed by " -i " gives "-y  -i",
// and the separating blank followed by " -sn " gives "  -sn". Only paths holding a blank get
// quotes; a quote or "$" inside a path is left as it stands.
TEST(Intputrec, CommandLineQuotesOnlyPathsWithBlanksAndKeepsEveryBlank) {
  struct Case {
    const char* exefile;
    const char* infile;
    const char* outfile;
    const char* text;
  } cases[] = {
      {"/opt/vc/register.dat", "/m/in.avi", "/o/out.avi",
       "/opt/vc/register.dat -y  -i /m/in.avi  -sn /o/out.avi"},
      {"/opt/my vc/register.dat", "/m/in clip.avi", "/o/out clip.avi",
       "\"/opt/my vc/register.dat\" -y  -i \"/m/in clip.avi\"  -sn \"/o/out clip.avi\""},
      {"/opt/vc/register.dat", "/m/in\"q\".avi", "/o/$out.avi",
       "/opt/vc/register.dat -y  -i /m/in\"q\".avi  -sn /o/$out.avi"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    intputrec record;
    record.exefile = c.exefile;
    record.infile = c.infile;
    record.outfile = c.outfile;
    EXPECT_EQ(commandLineText(record), c.text);
  }
}

// Trace of the blanks: channelopt " -ac 1 " before " -aspect" gives "1  -aspect". The separating
// blank after sizeopt gives "320x240  -ar". Then rateopt's trailing blank plus formatopt's two
// leading blanks give three before "-vcodec".
TEST(Intputrec, CommandLinePutsTheOptionsInTheirOrder) {
  EXPECT_EQ(commandLineText(recordWithOptions()),
            "/opt/vc/register.dat -y  -i \"/media/in clip.avi\" -r 25 -b 1500000 -ab 128000"
            " -ac 1  -aspect 1.3333 -ss 00:00:00 -t 00:01:30 -s 320x240  -ar 44100   -vcodec"
            " mpeg4  -acodec mp2 -sn \"/out/my clip.avi\"");
}

// The same record as argv. Every run of blanks collapses, and paths holding blanks stay single
// arguments with no quotes added.
TEST(Intputrec, ArgvSplitsOptionsAtBlanksWithoutEmptyArguments) {
  const std::vector<std::string> expected{"/opt/vc/register.dat",
                                          "-y",
                                          "-i",
                                          "/media/in clip.avi",
                                          "-r",
                                          "25",
                                          "-b",
                                          "1500000",
                                          "-ab",
                                          "128000",
                                          "-ac",
                                          "1",
                                          "-aspect",
                                          "1.3333",
                                          "-ss",
                                          "00:00:00",
                                          "-t",
                                          "00:01:30",
                                          "-s",
                                          "320x240",
                                          "-ar",
                                          "44100",
                                          "-vcodec",
                                          "mpeg4",
                                          "-acodec",
                                          "mp2",
                                          "-sn",
                                          "/out/my clip.avi"};
  EXPECT_EQ(commandArgv(recordWithOptions()), expected);
}

// Each path serves as infile and outfile, so argv[3] and argv.back() are the two path arguments.
// The path also appears behind a folder in exefile, which is passed unchanged. The size check
// shows that no path split into more arguments. "sub/a:b.avi" keeps its form because the scheme
// scan stops at "/" before the ":". "/v/-dash.avi" keeps its form because it is rooted.
TEST(Intputrec, ArgvKeepsEveryPathOneArgumentThatNamesTheSameFile) {
  struct Case {
    const char* path;
    const char* argument;
  } cases[] = {
      {"/v/my  clip.avi", "/v/my  clip.avi"},
      {"/v/it's \"quoted\".avi", "/v/it's \"quoted\".avi"},
      {"/v/$HOME `id` $(id).avi", "/v/$HOME `id` $(id).avi"},
      {"/v/line\nbreak\t.avi", "/v/line\nbreak\t.avi"},
      {"/v/\xC3\x9Cn\xC3\xAF c\xC3\xB8"
       "d\xC3\xA9 \xE8\xA7\x86\xE9\xA2\x91.avi",
       "/v/\xC3\x9Cn\xC3\xAF c\xC3\xB8"
       "d\xC3\xA9 \xE8\xA7\x86\xE9\xA2\x91.avi"},
      {"/v/-dash.avi", "/v/-dash.avi"},
      {"sub/a:b.avi", "sub/a:b.avi"},
      {"plain.avi", "plain.avi"},
      // Relative names the encoder would read as an option or a protocol.
      {"-dash out.avi", "./-dash out.avi"},
      {"-", "./-"},
      {"clip: one.avi", "./clip: one.avi"},
      {"http:x.avi", "./http:x.avi"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    intputrec record = recordWithOptions();
    record.exefile = std::string("/opt/odd ") + c.path;
    record.infile = c.path;
    record.outfile = c.path;
    const std::vector<std::string> argv = commandArgv(record);
    ASSERT_EQ(argv.size(), commandArgv(recordWithOptions()).size());
    EXPECT_EQ(argv.front(), record.exefile);
    EXPECT_EQ(argv[3], c.argument);
    EXPECT_EQ(argv.back(), c.argument);
  }
}

/// Runs the real encoder on a one-second clip made once for the suite.
class IntputrecEncoderRun : public ::testing::Test {
 protected:
  // The folder is allocated here and deleted in TearDownTestSuite, so the clip outlives every test
  // of the suite.
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    makeClip(folder_->file("source.mkv"), {"-c:v", "mpeg4", "-c:a", "pcm_s16le"}, 1.0);
  }
  // Resetting the pointer after delete leaves no dangling value behind.
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  /// A record for `profileNumber` with the encoder of the staged program folder.
  static JobRecordResult fill(int profileNumber, const char* encoderArgs,
                              const QualitySelection& quality, const Toriginalinfo& info,
                              const std::string& outfile) {
    // Only exefile and workdir are set on the start-up record; fillJobRecord builds the rest. The
    // window spans the clip's single second, from 0 to 1.
    intputrec startup;
    startup.exefile = stagedProgramFolder() + "register.dat";
    startup.workdir = stagedProgramFolder();
    CurrentProfile profile;
    profile.number = profileNumber;
    profile.displayName = std::string(displayNameOf(profileNumber).value());
    profile.encoderArgs = encoderArgs;
    const TimeWindow window{.fullseconds = 1, .startseconds = 0, .endseconds = 1};
    return fillJobRecord(startup, {info, window, profile, quality}, outfile);
  }

  static TempFolder* folder_;
};

TempFolder* IntputrecEncoderRun::folder_ = nullptr;

/// Restores the working folder when it goes out of scope.
class WorkingFolder {
 public:
  // The constructor switches into the folder so relative names in argv resolve there. Copying is
  // deleted, so exactly one object restores the previous folder.
  explicit WorkingFolder(const std::filesystem::path& folder)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingFolder() { std::filesystem::current_path(previous_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

// Both names are relative, so they reach commandArgv as paths that look like an option or a
// protocol. The run therefore succeeds only if the "./" prefix is applied.
TEST_F(IntputrecEncoderRun, ConvertsBetweenNamesThatLookLikeOptionsAndProtocols) {
  TempFolder work;
  const auto [inputName, outputName] = optionLikeNames();
  std::filesystem::copy_file(pathFromUtf8(folder_->file("source.mkv")),
                             pathFromUtf8(work.file(inputName)));
  Toriginalinfo info;
  info.filename = inputName;
  info.resolution = "160x120";
  info.duration = "00:00:01";
  const QualitySelection quality{
      .sizeText = "160x120", .videoIndex = 3, .audioIndex = 3, .channelIndex = 0};
  const JobRecordResult result =
      fill(2, " -f avi -vcodec mpeg4 -acodec mp2", quality, info, outputName);
  ASSERT_TRUE(result.has_value()) << problemText(result.error());

  int status = -1;
  {
    // The inner scope restores the previous working folder right after the run, before any ASSERT
    // can leave the test.
    WorkingFolder inside(work.path());
    status = runProgram(commandArgv(*result));
  }

  // On failure the message shows the command as text. The checks that follow read the produced
  // file back through mediaValue, so they test what the encoder wrote rather than the record.
  ASSERT_EQ(status, 0) << commandLineText(*result);
  const std::string output = work.file(outputName);
  EXPECT_EQ(mediaValue(output, "stream=codec_name", "v:0"), "mpeg4");
  EXPECT_EQ(mediaValue(output, "stream=width", "v:0"), "160");
  EXPECT_EQ(mediaValue(output, "stream=sample_rate", "a:0"), "22050");
  EXPECT_EQ(mediaValue(output, "stream=channels", "a:0"), "1");
}

// With audioIsSource set, the source's "705" audio rate is not passed on. The record must carry "
// -ab 12200" instead, and the encoder must then write AMR-NB audio at 8000 Hz mono and video 176
// wide.
TEST_F(IntputrecEncoderRun, ThreeGppWithTheSourceAudioRateGetsAnAmrMode) {
  Toriginalinfo info;
  info.filename = folder_->file("source.mkv");
  info.resolution = "160x120";
  info.duration = "00:00:01";
  info.audiobit = "705";
  const QualitySelection quality{
      .sizeText = "176x144", .videoIndex = 2, .audioIndex = 5, .audioIsSource = true};
  const std::string output = folder_->file("phone clip.3gp");
  const JobRecordResult result =
      fill(8, " -f 3gp -vcodec h263 -acodec libopencore_amrnb", quality, info, output);
  ASSERT_TRUE(result.has_value()) << problemText(result.error());
  EXPECT_EQ(result->audioopt, " -ab 12200");

  ASSERT_EQ(runProgram(commandArgv(*result)), 0) << commandLineText(*result);
  EXPECT_EQ(mediaValue(output, "stream=codec_name", "a:0"), "amr_nb");
  EXPECT_EQ(mediaValue(output, "stream=sample_rate", "a:0"), "8000");
  EXPECT_EQ(mediaValue(output, "stream=channels", "a:0"), "1");
  EXPECT_EQ(mediaValue(output, "stream=width", "v:0"), "176");
}

}  // namespace
