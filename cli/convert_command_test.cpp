/*
 * Runs the built vconv program's convert verb as a child process and checks its exit status, its
 * stdout and stderr, and the media files it writes, which are probed afterwards for container and
 * codecs. One generated clip is made once for the whole suite and shared through the static
 * media_, while each test gets its own empty output_ folder. convert() puts the program path, the
 * verb and an --output that points at that folder ahead of each test's own arguments. Many cases
 * remove their output before the next case, so a repeated name is not bumped to a numbered
 * variant.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/awkward_names.h"
#include "tests/support/media_summary.h"
#include "tests/support/test_env.h"

namespace {

/// One generated source clip and a fresh output folder per test.
class ConvertCommandTest : public testing::Test {
 protected:
  // Runs once before the suite's first test. media_ is heap allocated so the clip outlives every
  // test until TearDownTestSuite deletes it. The trim test cuts from second 1 to second 2, so this
  // clip has to run past two seconds.
  static void SetUpTestSuite() {
    media_ = new TempFolder;
    makeClip(media_->file("clip.mp4"), {"-c:v", "libx264", "-c:a", "aac"}, 3.0);
  }
  static void TearDownTestSuite() { delete media_; }

  std::string clip() const { return media_->file("clip.mp4"); }
  // The trailing slash lets tests build expected paths by plain concatenation, and because the
  // same string goes to --output, these paths can match the outfile strings vconv reports exactly.
  std::string outputFolder() const { return output_.path().string() + "/"; }

  // Each test's own arguments come after the fixed --output folder, so a test may still add
  // options before its sources.
  ProgramOutput convert(std::vector<std::string> arguments) {
    std::vector<std::string> argv{vconvPath(), "convert", "--output", outputFolder()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return runAndCapture(argv);
  }

  // Shared by every test in the suite, and set only between SetUpTestSuite and TearDownTestSuite.
  static TempFolder* media_;
  // A new folder for each test, so outputs from one test never affect the names chosen in another.
  TempFolder output_;
};

TempFolder* ConvertCommandTest::media_ = nullptr;

}  // namespace

TEST_F(ConvertCommandTest, ConvertsWithProfilesOfEveryClass) {
  struct Case {
    int profile;
    const char* output;
    const char* videoCodec;  // empty: no video stream
    const char* audioCodec;
  } cases[] = {
      {104, "clip.avi", "mpeg4", "mp3"},       // format profile
      {121, "clip.mp4", "h264", "aac"},        // MP4 preset
      {27, "clip.mp4", "mpeg4", "aac"},        // device profile
      {17, "clip.mp3", "", "mp3"},             // audio only
      {112, "clip.mpg", "mpeg1video", "mp2"},  // disc
      {8, "clip.3gp", "mpeg4", "amr_nb"},      // 3GP forces AMR, 8 kHz, mono
  };
  // Removing each output at the end of its case matters: profiles 121 and 27 both write clip.mp4,
  // and without the removal the second would get a numbered name instead of the expected one.
  for (const auto& c : cases) {
    // Tags any failure inside this iteration with the profile number.
    SCOPED_TRACE(c.profile);
    const ProgramOutput run = convert({"--profile", std::to_string(c.profile), clip()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("clip: Finish"), std::string::npos) << run.out;
    const std::string output = outputFolder() + c.output;
    // An ASSERT here returns from the whole test, so the remaining profiles are skipped once an
    // output is missing.
    ASSERT_TRUE(std::filesystem::exists(output)) << run.out << run.err;
    EXPECT_EQ(mediaValue(output, "stream=codec_name", "v:0"), c.videoCodec);
    EXPECT_EQ(mediaValue(output, "stream=codec_name", "a:0"), c.audioCodec);
    std::filesystem::remove(output);
  }
}

// A placeholder clip.mp3 is written first. The profile 17 run must then leave its text untouched
// and write to clip_1.mp3 instead.
TEST_F(ConvertCommandTest, TrimsEveryFileAndNeverOverwritesAnExistingOutput) {
  std::ofstream(outputFolder() + "clip.mp3") << "keep me";
  const ProgramOutput run =
      convert({"--profile", "17", "--start", "00:00:01", "--end", "00:00:02", clip()});
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream kept(outputFolder() + "clip.mp3");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me");
  // Trimming from 00:00:01 to 00:00:02 should leave one second, and the check allows 0.2 s either
  // way.
  const double seconds = std::stod(mediaValue(outputFolder() + "clip_1.mp3", "format=duration"));
  EXPECT_NEAR(seconds, 1.0, 0.2);
}

// The same clip is passed twice, so the dry run must plan two jobs with distinct output names, yet
// leave the output folder empty.
TEST_F(ConvertCommandTest, DryRunPrintsTheCommandLineOfEachJobAndRunsNothing) {
  const ProgramOutput run = convert({"--profile", "104", "--video", "3", "--channel", "0",
                                     "--dry-run", "--json", clip(), clip()});
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  std::string line;
  int jobs = 0;
  // The names the real run would choose, though nothing is reserved.
  const std::string outputs[] = {outputFolder() + "clip.avi", outputFolder() + "clip_1.avi"};
  while (std::getline(lines, line)) {
    const auto job = nlohmann::json::parse(line);
    for (const char* key : {"title", "infile", "outfile", "commandline", "argv", "estimate_kbps",
                            "output_size", "status"}) {
      EXPECT_TRUE(job.contains(key)) << key;
    }
    EXPECT_EQ(job["infile"], clip());
    // Guards the outputs index: a third JSON line fails here instead of reading past the two
    // expected names.
    ASSERT_LT(jobs, 2);
    EXPECT_EQ(job["outfile"], outputs[jobs]);
    EXPECT_EQ(job["argv"].back(), outputs[jobs]);
    const std::string commandLine = job["commandline"];
    // With this profile and these options, --channel 0 should appear as " -ac 1" and --video 3 as
    // " -s 640x480" in each printed command line.
    EXPECT_NE(commandLine.find(" -ac 1"), std::string::npos) << commandLine;
    EXPECT_NE(commandLine.find(" -s 640x480"), std::string::npos) << commandLine;
    EXPECT_EQ(job["estimate_kbps"], 1022 + 128);  // 480 lines at "Low Quality" + "Normal" audio
    ++jobs;
  }
  EXPECT_EQ(jobs, 2);
  // A dry run creates no output, not even a placeholder for a reserved name.
  EXPECT_TRUE(std::filesystem::is_empty(output_.path()));
}

// Catches progress objects that miss a key, that claim a time left before a job's second
// report or lose it again, a batch figure that leaves out the waiting job, and progress objects
// that change the objects of the finished files.
TEST_F(ConvertCommandTest, JsonProgressTellsTheTimeLeftOfEachFileAndOfTheBatch) {
  // Large and long enough that the encoder reports its progress several times per file.
  const std::string source = output_.file("long.mp4");
  // The source is written into output_ itself, which is why the outputs go to a subfolder below.
  makeClip(source, {"-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac"}, 8.0, true, true,
           "640x360");
  const std::string output = outputFolder() + "out/";
  // Called directly instead of through convert(), because convert() always sets --output to
  // outputFolder().
  const ProgramOutput run = runAndCapture({vconvPath(), "convert", "--output", output, "--profile",
                                           "122", "--json", "--progress", source, source});
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  std::string line;
  // ordered_json keeps keys in the order they were parsed, which the key-sequence checks below
  // depend on.
  std::vector<nlohmann::ordered_json> progress, finished;
  while (std::getline(lines, line)) {
    const auto object = nlohmann::ordered_json::parse(line);
    // Only progress objects carry "event". Once a final object has been seen, any later progress
    // object fails the test.
    if (object.contains("event")) {
      EXPECT_TRUE(finished.empty()) << "progress after the final objects: " << line;
      progress.push_back(object);
    } else {
      finished.push_back(object);
    }
  }
  const std::vector<std::string> progressKeys{"event", "title", "percent", "eta_seconds",
                                              "batch_eta_seconds"};
  // Counts reports whose batch estimate is more than a second above the job estimate. That can
  // only happen while a file is still waiting.
  int withBatchBeyondJob = 0;
  // Per file: nulls until the time left is known, numbers from then on.
  bool known = false;
  double lastPercent = -1;
  for (const auto& object : progress) {
    SCOPED_TRACE(object.dump());
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, progressKeys);
    EXPECT_EQ(object["event"], "progress");
    EXPECT_EQ(object["title"], "long");
    const double percent = object["percent"];
    // A falling percent marks the second file's start, for example 99 followed by 4, so nulls are
    // allowed again until its time left is known.
    if (percent < lastPercent) known = false;  // the second file begins
    lastPercent = percent;
    // Allows a little over 100.
    EXPECT_LE(percent, 100.5);
    const auto& job = object["eta_seconds"];
    const auto& batch = object["batch_eta_seconds"];
    // The batch's time left goes on at the first file's pace while the second is measured.
    EXPECT_TRUE(job.is_null() || batch.is_number());
    // Within one file, once an estimate has appeared it may not turn back into null.
    EXPECT_TRUE(!known || job.is_number());
    if (!job.is_number()) continue;
    known = true;
    EXPECT_GE(job.get<double>(), 0);
    EXPECT_GE(batch.get<double>(), job.get<double>());
    if (batch.get<double>() > job.get<double>() + 1) ++withBatchBeyondJob;
  }
  // Four reports or more, so that both the initial null and later numbers can occur.
  ASSERT_GE(progress.size(), 4u) << run.out;
  EXPECT_TRUE(progress.front()["eta_seconds"].is_null());
  EXPECT_TRUE(progress.back()["eta_seconds"].is_number()) << run.out;
  EXPECT_GT(withBatchBeyondJob, 0) << "the waiting file is not counted: " << run.out;
  // The finished files' objects are those of a run without progress objects.
  ASSERT_EQ(finished.size(), 2u);
  const std::vector<std::string> finalKeys{"title", "infile", "outfile",        "commandline",
                                           "argv",  "status", "reached_seconds"};
  for (const auto& object : finished) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, finalKeys);
    EXPECT_EQ(object["status"], "Finish");
  }
}

// Each name gets its own source folder. The "--" stops option parsing, so a name that starts with
// a dash is still read as a file.
TEST_F(ConvertCommandTest, AwkwardFileNamesAreConvertedIntact) {
  for (const std::string& title : awkwardNames()) {
    SCOPED_TRACE(title);
    TempFolder folder;
    const std::string source = folder.file(title + ".mp4");
    std::filesystem::copy_file(clip(), source);
    const ProgramOutput run = convert({"--profile", "104", "--", source});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    const std::string output = outputFolder() + title + ".avi";
    ASSERT_TRUE(std::filesystem::exists(output)) << run.out << run.err;
    EXPECT_EQ(mediaValue(output, "stream=codec_name", "v:0"), "mpeg4");
    std::filesystem::remove(output);
  }
}

TEST_F(ConvertCommandTest, BadInputIsRefusedWithANoticeAndTheOtherFilesStillConvert) {
  TempFolder folder;
  // Opening and flushing is enough to leave a zero-byte file.
  std::ofstream(folder.file("empty.avi")).flush();
  std::ofstream(folder.file("random.avi")) << std::string(4096, '\x9c') << "\x01\x02";
  std::ofstream(folder.file("text.mp4")) << "just some words\n";
  std::filesystem::create_directory(folder.file("folder.avi"));
  struct Case {
    const char* name;
  } cases[] = {{"missing.avi"}, {"empty.avi"}, {"random.avi"}, {"text.mp4"}, {"folder.avi"}};
  // Each bad input is paired with the good clip. The run must exit with 1 and name the bad file on
  // stderr, and clip.mp3 must still be produced.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramOutput run = convert({"--profile", "17", folder.file(c.name), clip()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(std::string(c.name) + " is not support!"), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::exists(outputFolder() + "clip.mp3")) << run.out << run.err;
    std::filesystem::remove(outputFolder() + "clip.mp3");
  }
}

// Catches refusals cut short to a notice's first lines: vconv names every refused file.
TEST_F(ConvertCommandTest, EveryRefusedFileHasALineOfItsOwn) {
  TempFolder folder;
  std::vector<std::string> arguments{"--profile", "104", "--dry-run"};
  // Twenty-three missing files followed by one real clip. The dry run keeps the good job from
  // writing anything.
  for (int i = 0; i < 23; ++i)
    arguments.push_back(folder.file("gone " + std::to_string(i) + ".avi"));
  arguments.push_back(clip());
  const ProgramOutput run = convert(arguments);
  EXPECT_EQ(run.status, 1);
  // Each refusal has its own full line, ending with the system's reason for the failed open.
  for (int i = 0; i < 23; ++i) {
    EXPECT_NE(run.err.find("vconv: gone " + std::to_string(i) +
                           ".avi is not support! (No such file or directory)\n"),
              std::string::npos)
        << i << run.err;
  }
  // No summary line such as a count of further refusals may replace the individual lines.
  EXPECT_EQ(run.err.find("more"), std::string::npos) << run.err;
}

// Catches several jobs at once that share an output name (same-named sources from different
// folders), a job lost when the others end first, and a count of files at once taken wrongly.
TEST_F(ConvertCommandTest, SeveralFilesAtOnceEachGetTheirOwnOutput) {
  // Two values for -j are tried, and each must convert all three files.
  for (const char* jobs : {"3", "0"}) {
    SCOPED_TRACE(jobs);
    TempFolder folders;
    std::vector<std::string> arguments{"--profile", "104", "-j", jobs, "--json"};
    // Three sources share the name clip.mp4 in folders a, b and c, so all three jobs compete for
    // the same output name.
    for (const char* folder : {"a", "b", "c"}) {
      std::filesystem::create_directory(folders.file(folder));
      arguments.push_back(folders.file(std::string(folder) + "/clip.mp4"));
      std::filesystem::copy_file(clip(), arguments.back());
    }
    const ProgramOutput run = convert(arguments);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    std::vector<std::string> outfiles;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
      const auto object = nlohmann::json::parse(line);
      EXPECT_EQ(object["status"], "Finish") << line;
      outfiles.push_back(object["outfile"]);
    }
    // Jobs may finish in any order, so names are sorted before they are compared with clip, clip_1
    // and clip_2.
    std::sort(outfiles.begin(), outfiles.end());
    EXPECT_EQ(outfiles,
              (std::vector<std::string>{outputFolder() + "clip.avi", outputFolder() + "clip_1.avi",
                                        outputFolder() + "clip_2.avi"}));
    for (const std::string& output : outfiles) {
      EXPECT_EQ(mediaValue(output, "stream=codec_name", "v:0"), "mpeg4") << output;
      std::filesystem::remove(output);
    }
  }
}

// Each of these invalid command lines must end with exit status 2 instead of 0 or 1.
TEST_F(ConvertCommandTest, UsageErrorsExitWithTwo) {
  EXPECT_EQ(convert({"--profile", "26", clip()}).status, 2);  // a filler, not a profile
  EXPECT_EQ(convert({"--profile", "104", "--size", "99", clip()}).status, 2);
  EXPECT_EQ(convert({"--start", "1:2:3", clip()}).status, 2);
  EXPECT_EQ(convert({}).status, 2);
  EXPECT_EQ(convert({"-j", "-1", clip()}).status, 2);
  EXPECT_EQ(convert({"-j", "two", clip()}).status, 2);
}
