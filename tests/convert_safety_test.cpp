// vconv convert against the ways a careless or hostile user loses files: runs racing for one
// folder, interrupted runs, cut-off endings, and failures without a reason.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

#include "tests/support/convert_safety_fixture.h"

using namespace std::chrono_literals;

// Catches the check-then-open gap: both runs saw clip.avi free and the survivor was a mix.
TEST_F(ConvertSafety, TwoRunsIntoOneFolderWriteTwoWholeFiles) {
  // The race depends on timing, so it is tried three times. Each round empties the output folder
  // so that clip.avi and clip_1.avi are free again.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    std::filesystem::remove_all(output_.path());
    std::filesystem::create_directory(output_.path());
    const std::vector<std::string> arguments{"--profile", "104", "--output",
                                             output_.path().string(), media_->file("clip.mp4")};
    // Both runs start before either is waited for, so they overlap on the same source and the same
    // output folder.
    const BackgroundRun first = startVconv(arguments, logs_, "first");
    const BackgroundRun second = startVconv(arguments, logs_, "second");
    EXPECT_EQ(waitForRun(first), 0) << fileText(first.err);
    EXPECT_EQ(waitForRun(second), 0) << fileText(second.err);
    // The loser of the race must take the next free name and not overwrite. Comparing sets leaves
    // open which run got which name.
    EXPECT_EQ(outputNames(), (std::set<std::string>{"clip.avi", "clip_1.avi"}));
    for (const char* name : {"clip.avi", "clip_1.avi"}) {
      SCOPED_TRACE(name);
      // A mix of two writers would fail either check, so each file must have the codec and the
      // roughly 3-second length of a whole conversion.
      EXPECT_EQ(mediaValue(output(name), "stream=codec_name", "v:0"), "mpeg4");
      EXPECT_NEAR(durationOf(output(name)), 3.0, 0.1);
    }
  }
}

// Catches a partial file left under the finished name, an encoder left running, or an exit
// status that hides the interruption.
TEST_F(ConvertSafety, AnInterruptedRunStopsItsEncoderAndLeavesNoFileBehind) {
  const std::string source = longSource();
  const std::string folder = output_.path().string();
  // Each ending carries the exit status it must produce and whether the program gets to clean up
  // after it.
  for (const RunEnding& ending : runEndings()) {
    SCOPED_TRACE(ending.name);
    std::filesystem::remove_all(output_.path());
    std::filesystem::create_directory(output_.path());
    const BackgroundRun run =
        startVconv({"--profile", "121", "--output", folder, source}, logs_, "run");
    // The run is ended only once the output has bytes, so the encoder is interrupted mid-write.
    // The error_code overload makes a not-yet-created file count as not ready instead of throwing.
    ASSERT_TRUE(awaitCondition([&] {
      std::error_code error;
      return std::filesystem::file_size(output("long.mp4"), error) > 0 && !error;
    })) << fileText(run.err);
    // This has to hold first: otherwise the later empty check would pass even for an encoder that
    // never started.
    ASSERT_FALSE(runningEncodersOf(run, folder).empty()) << "no encoder running";
    endRun(run, ending);
    EXPECT_EQ(waitForRun(run), ending.status) << fileText(run.err);
    // The encoder may take time to exit after vconv is ended, so the check polls for up to 10
    // seconds.
    EXPECT_TRUE(awaitCondition([&] { return runningEncodersOf(run, folder).empty(); }, 10s))
        << "an encoder outlived vconv";
    if (!ending.cleansUp) {
      // Nothing runs to clean up after a kill: the partial file stays, under the name that
      // was reserved for it, and a later run takes the next name.
      EXPECT_EQ(outputNames(), std::set<std::string>{"long.mp4"});
      continue;
    }
    // An ending that cleans up must remove the partial file and report the job as "long: Stop" on
    // stdout.
    EXPECT_TRUE(outputNames().empty());
    EXPECT_NE(fileText(run.out).find("long: Stop"), std::string::npos) << fileText(run.out);
  }
}

// Catches the end of every file being cut off at the last whole second.
TEST_F(ConvertSafety, TheWholeSourceReachesTheOutputAndATrimKeepsItsSeconds) {
  const std::string almostThree = media_->file("almost three.mp4");
  const std::string oneFrame = media_->file("one frame.mp4");
  // 2.92 seconds is not a whole number of seconds, so a cut at the last whole second would give
  // 2.0 and fail the check below.
  makeClip(almostThree, {"-c:v", "mpeg4", "-c:a", "aac"}, 2.92);
  makeClip(oneFrame, {"-c:v", "mpeg4", "-frames:v", "1"}, 1.0, true, false);
  const ProgramOutput run = convert({"--profile", "104", almostThree, oneFrame});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  // One frame at 25 per second lasts 0.04 s. Each duration may miss by one frame plus 1 ms of
  // rounding.
  const double frame = 1.0 / 25;
  // For the 2.92 s source the output must fall within 2.92 ± 0.041 s.
  EXPECT_NEAR(durationOf(output("almost three.avi")), durationOf(almostThree), frame + 0.001);
  // A one-frame source must still give at least 0.039 s, so its only frame was written.
  EXPECT_GE(durationOf(output("one frame.avi")), frame - 0.001) << "the frame is missing";

  const std::string six = media_->file("six.mp4");
  const ProgramOutput early =
      convert({"--profile", "104", "--start", "00:00:01", "--end", "00:00:03", six});
  ASSERT_EQ(early.status, 0) << early.err;
  // The start of 1 s and the end of 3 s leave exactly 2.0 s.
  EXPECT_NEAR(durationOf(output("six.avi")), 2.0, frame + 0.001) << "an end set earlier is exact";
  // With no end, a start at 4 s runs to the end of the source. six.avi already exists from the run
  // above, so the output takes six_1.avi.
  const ProgramOutput late = convert({"--profile", "104", "--start", "00:00:04", six});
  ASSERT_EQ(late.status, 0) << late.err;
  EXPECT_NEAR(durationOf(output("six_1.avi")), 2.0, frame + 0.001)
      << "a moved start runs to the end";
}

// Every unclear message of before, with the reason it now gives and the exit status.
TEST_F(ConvertSafety, EveryFailureSaysWhyAndEndsWithTheRightStatus) {
  TempFolder folder;
  // A directory named like a media file, plus a text file and an odd-sized clip below, each feed
  // one of the failure cases.
  std::filesystem::create_directory(folder.file("folder.avi"));
  std::ofstream(folder.file("text.mp4")) << "just some words\n";
  makeClip(folder.file("odd.mp4"), {"-c:v", "mpeg4", "-c:a", "aac"}, 1.0, true, true, "161x121");
  const std::string clip = media_->file("clip.mp4");
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;  // in stdout or stderr
    int status;
  } cases[] = {
      {"missing file",
       {"--profile", "104", folder.file("missing.avi"), clip},
       "missing.avi is not support! (No such file or directory)",
       1},
      {"folder",
       {"--profile", "104", folder.file("folder.avi"), clip},
       "folder.avi is not support! (Is a directory)",
       1},
      {"not media",
       {"--profile", "104", folder.file("text.mp4"), clip},
       "text.mp4 is not support! (Invalid data found when processing input)",
       1},
      {"failed encode",
       {"--profile", "1", "--size", "5", folder.file("odd.mp4")},
       "odd: Error (",
       1},
      {"trim past one file's end",
       {"--profile", "17", "--start", "00:00:04", clip, media_->file("six.mp4")},
       "the start 00:00:04 is not before the end 00:00:03",
       1},
      {"no profile given", {"--dry-run", clip}, "no --profile given: converting with profile 1", 0},
  };
  // All cases write into the same output_ folder in order, so the checks after the loop see what
  // every case left there.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramOutput run = convert(c.arguments);
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    // The message may appear on either stream, so both are joined before searching.
    EXPECT_NE((run.out + run.err).find(c.message), std::string::npos) << run.out << run.err;
  }
  // The trim case fails only for clip.mp4, which ends at 3 s. six.mp4 must still be converted to
  // mp3 by profile 17.
  EXPECT_TRUE(std::filesystem::exists(output("six.mp3"))) << "the other file was not converted";
  EXPECT_TRUE(std::filesystem::exists(output("clip.avi")));
  // The failed encode of odd.mp4 under profile 1 would produce odd.asf, and it must be removed.
  EXPECT_FALSE(std::filesystem::exists(output("odd.asf"))) << "a failed output was left behind";
}

TEST_F(ConvertSafety, JsonNamesEveryJobRefusedFailedOrDone) {
  TempFolder folder;
  makeClip(folder.file("odd.mp4"), {"-c:v", "mpeg4", "-c:a", "aac"}, 1.0, true, true, "161x121");
  const ProgramOutput run = convert(
      {"--profile", "1", "--size", "5", "--json", folder.file("odd.mp4"), folder.file("gone.avi")});
  // One failed job is enough to make the run end with status 1.
  EXPECT_EQ(run.status, 1);
  const auto objects = jsonLines(run.out);
  // One JSON object per job, in argument order: the failed encode first, then the refused missing
  // file.
  ASSERT_EQ(objects.size(), 2u) << run.out;
  const auto& failed = objects[0];
  EXPECT_EQ(failed["status"], "Error");
  EXPECT_EQ(failed["infile"], nativePath(folder.file("odd.mp4")));
  EXPECT_EQ(failed["outfile"], output("odd.asf"));
  EXPECT_NE(failed["commandline"].get<std::string>().find("odd.mp4"), std::string::npos);
  EXPECT_FALSE(failed["reason"].get<std::string>().empty());
  const auto& refused = objects[1];
  EXPECT_EQ(refused["status"], "Refused");
  EXPECT_EQ(refused["infile"], nativePath(folder.file("gone.avi")));
  // A refused job's reason is the bare system error text, without the "is not support!" wording of
  // the plain output.
  EXPECT_EQ(refused["reason"], "No such file or directory");
}

// Catches a missing encoder reported as a fault of each source.
TEST_F(ConvertSafety, AMissingEncoderIsReportedOnceAsTheEncodersProblem) {
  TempFolder program;
  // Only these three files are copied, so the register.dat that the program starts as its encoder
  // is absent from this folder.
  for (const std::string& name :
       {programFileName("vconv"), std::string("profiles.pop"), std::string("language.info")}) {
    std::filesystem::copy_file(stagedProgramFolder() + name, program.file(name));
  }
  const ProgramOutput run = runAndCapture({program.file(programFileName("vconv")), "convert",
                                           "--profile", "104", "--output", output_.path().string(),
                                           media_->file("clip.mp4"), media_->file("six.mp4")});
  EXPECT_EQ(run.status, 1);
  const std::string once = "The encoder " + program.file("register.dat") + " cannot be started";
  const size_t first = run.err.find(once);
  ASSERT_NE(first, std::string::npos) << run.err;
  // Searching again from just past the first match shows the message appears once, not once per
  // source.
  EXPECT_EQ(run.err.find(once, first + 1), std::string::npos) << run.err;
  // Neither source may be blamed for the missing encoder.
  EXPECT_EQ(run.err.find("is not support"), std::string::npos) << run.err;
}

// Catches a truncated source reported as a clean success.
TEST_F(ConvertSafety, ARunThatStopsFarShortOfItsLengthFinishesWithAWarning) {
  TempFolder folder;
  const std::string whole = folder.file("whole.mp4");
  // +faststart puts the index at the front of the file, so the truncated copy still opens while
  // most of its media data is gone.
  makeClip(whole, {"-c:v", "mpeg4", "-c:a", "aac", "-movflags", "+faststart"}, 3.0);
  const std::string cut = folder.file("cut.mp4");
  std::filesystem::copy_file(whole, cut);
  // Integer arithmetic keeps 30% of the size: a 100000-byte file becomes 30000 bytes.
  std::filesystem::resize_file(cut, std::filesystem::file_size(whole) * 3 / 10);
  const ProgramOutput run = convert({"--profile", "104", cut});
  // A short result is still reported as a success, with status 0; only a warning marks it.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("cut: Finish (warning: the encoder reached"), std::string::npos)
      << run.out;
  const ProgramOutput json = convert({"--profile", "104", "--json", cut});
  const auto objects = jsonLines(json.out);
  ASSERT_EQ(objects.size(), 1u) << json.out;
  EXPECT_EQ(objects[0]["status"], "Finish");
  const double reached = objects[0]["reached_seconds"].get<double>();
  // 2.85 is 95% of the 3-second clip, so the time reached must fall short of that.
  EXPECT_LT(reached, 2.85);
  // A reached time of zero would mean the value was never read from the encoder.
  EXPECT_GT(reached, 0.0) << "the time the encoder reached was not read";

  const ProgramOutput fine = convert({"--profile", "104", whole});
  // The whole source must give no warning, so the warning is not printed on every run.
  EXPECT_EQ(fine.out.find("warning"), std::string::npos) << fine.out;
}

// Catches a job that cannot start ending the whole run ("Stop", the later files never
// converted) and an output folder that is a file reported as "File exists".
TEST_F(ConvertSafety, AFileThatCannotStartEndsErrorAndTheRunReachesItsEnd) {
  TempFolder target;
  std::ofstream(target.file("plain")) << "a file";
  // Both sources must end as Error, one per job, instead of the first job stopping the run. The
  // message must name the folder path with its trailing slash.
  expectEachJobEndsAsItShould(
      {media_->file("clip.mp4"), media_->file("six.mp4")},
      {"the output folder is a file",
       [&] { return target.file("plain"); },
       {"Error", "Error"},
       "The output folder " + target.file("plain") + "/ is a file, not a folder."});
}
