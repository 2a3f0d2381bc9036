/*
 * Tests the "plan" verb, which prints jobs without running them. The first test checks that each
 * planned output name skips names already on disk and that the name is reserved as a file at once.
 * Later plans and a real "convert" must therefore number their outputs further, and running a
 * planned job must leave the earlier file alone. The second test checks the --json line of a job:
 * its absolute infile and outfile, its "planned" status and an argv that names the staged
 * register.dat first and the outfile last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/media_summary.h"
#include "tests/support/plan_command_fixture.h"

TEST_F(PlanCommandTest, ReservedNamesKeepPlansAndRunsApartAndExistingFilesIntact) {
  // A file already holding the plain name forces the first plan to number its output.
  std::ofstream(outputFolder() + "clip.avi") << "keep me";
  const ProgramOutput first = plan({"--profile", "104", "--json", clip()});
  const ProgramOutput second = plan({"--profile", "104", "--json", clip(), clip()});
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(second.status, 0) << second.err;
  const std::vector<std::string> firstNames = outfilesOf(first);
  const std::vector<std::string> secondNames = outfilesOf(second);
  // Traced: clip.avi is taken, so the first plan gets clip_1. The second plan lists the clip twice
  // and gets clip_2 and clip_3, because clip_1 is still reserved.
  EXPECT_EQ(firstNames, std::vector<std::string>{outputFolder() + "clip_1.avi"});
  EXPECT_EQ(secondNames, (std::vector<std::string>{outputFolder() + "clip_2.avi",
                                                   outputFolder() + "clip_3.avi"}));
  // Reserved names exist on disk straight after planning, before any job has run.
  for (const std::string& reserved : secondNames) EXPECT_TRUE(std::filesystem::exists(reserved));

  const ProgramOutput converted = runAndCapture(
      {vconvPath(), "convert", "--output", outputFolder(), "--profile", "104", clip()});
  ASSERT_EQ(converted.status, 0) << converted.err;
  // With clip.avi and clip_1 to clip_3 all taken, a real conversion must go on to clip_4.
  EXPECT_EQ(mediaValue(outputFolder() + "clip_4.avi", "stream=codec_name", "v:0"), "mpeg4");

  // first.out holds one line, because one file was planned.
  const auto job = nlohmann::json::parse(first.out);
  std::vector<std::string> argv = job.at("argv");
  const ProgramOutput ran = runAndCapture(argv);
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(mediaValue(firstNames[0], "stream=codec_name", "v:0"), "mpeg4");
  // Running the planned job wrote clip_1 and left the file that held the plain name untouched.
  EXPECT_EQ(contentOf(outputFolder() + "clip.avi"), "keep me");
}

TEST_F(PlanCommandTest, JsonGivesEachJobItsArgvAndFilesWithAbsolutePaths) {
  const ProgramOutput run = plan({"--profile", "17", "--json", clip()});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = linesOf(run.out);
  ASSERT_EQ(lines.size(), 1u) << run.out;
  const auto job = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(job.at("infile"), nativePath(clip()));
  EXPECT_EQ(job.at("outfile"), outputFolder() + "clip.mp3");
  EXPECT_EQ(job.at("status"), "planned");
  const std::vector<std::string> argv = job.at("argv");
  // At least the program, the input and the outfile.
  ASSERT_GE(argv.size(), 3u);
  EXPECT_EQ(argv.front(), stagedProgramFolder() + "register.dat");
  EXPECT_EQ(argv.back(), job.at("outfile"));
  EXPECT_NE(std::find(argv.begin(), argv.end(), nativePath(clip())), argv.end());
}
