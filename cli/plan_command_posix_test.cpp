// vconv plan's lines run by a POSIX shell and by GNU parallel, and names only POSIX systems
// allow. On Windows the lines are written for cmd.exe.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/media_summary.h"
#include "tests/support/plan_command_fixture.h"

namespace {

/// Runs a shell command line from the root folder, so that only absolute paths find their files.
ProgramOutput runInShell(const std::string& line) {
  // runAndCapture passes the argv list unparsed, so only this one sh interprets the planned line
  // and its quoting.
  return runAndCapture({"sh", "-c", "cd / && " + line});
}

}  // namespace

// The names include blanks, both kinds of quote, backticks, a dollar sign, non-ASCII text and a
// leading dash. Every one must reach the converter literally through the shell.
TEST_F(PlanCommandTest, EachJobIsOneShellLineThatConvertsItsFileIntact) {
  const char* names[] = {"with blank.mp4", "quote\"s 'and' `ticks`.mp4", "dollar $HOME.mp4",
                         "\u00fcn\u00efc\u00f6de \u65e5\u672c.mp4", "-leading dash.mp4"};
  TempFolder sources;
  std::vector<std::string> arguments{"--profile", "104", "--"};
  for (const char* name : names) {
    // pathFromUtf8 converts the UTF-8 names to filesystem paths, so the non-ASCII names are copied
    // under the intended names.
    std::filesystem::copy_file(pathFromUtf8(clip()), pathFromUtf8(sources.file(name)));
    arguments.push_back(sources.file(name));
  }
  const ProgramOutput run = plan(arguments);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = linesOf(run.out);
  ASSERT_EQ(lines.size(), std::size(names)) << run.out;
  for (size_t job = 0; job < lines.size(); ++job) {
    SCOPED_TRACE(names[job]);
    const ProgramOutput converted = runInShell(lines[job]);
    EXPECT_EQ(converted.status, 0) << lines[job] << "\n" << converted.err;
    std::string title(names[job]);
    // Drops the four-character ".mp4", so "with blank.mp4" is expected to produce "with
    // blank.avi".
    title.resize(title.size() - 4);
    const std::string output = outputFolder() + title + ".avi";
    EXPECT_EQ(mediaValue(output, "stream=codec_name", "v:0"), "mpeg4") << lines[job];
  }
}

TEST_F(PlanCommandTest, RefusalsAndUsageErrorsGoToStderrWithConvertsExitStatus) {
  TempFolder sources;
  // The line break makes a name that cannot be written as a single plan line.
  const std::string broken = sources.file("new\nline.mp4");
  std::filesystem::copy_file(clip(), broken);
  struct Case {
    std::string file;
    const char* reason;
  } cases[] = {{media_->file("missing.avi"), "missing.avi is not support!"},
               {broken, "a line break in its paths"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    // Each refused file is reported on stderr with exit status 1, while the good clip still gets
    // its one line on stdout.
    const ProgramOutput refused = plan({"--profile", "17", c.file, clip()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find(c.reason), std::string::npos) << refused.err;
    EXPECT_EQ(linesOf(refused.out).size(), 1u) << refused.out;
  }
  // In JSON form the same name is accepted, and its output name keeps the line break.
  const ProgramOutput json = plan({"--profile", "17", "--json", broken});
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(outfilesOf(json), std::vector<std::string>{outputFolder() + "new\nline.mp3"});

  // Without --profile a notice goes to stderr, but the plan still succeeds with one line.
  const ProgramOutput defaulted = plan({clip()});
  EXPECT_EQ(defaulted.status, 0) << defaulted.err;
  EXPECT_NE(defaulted.err.find("no --profile given"), std::string::npos) << defaulted.err;
  EXPECT_EQ(linesOf(defaulted.out).size(), 1u) << defaulted.out;

  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, {"--profile", "26", clip()}, {"--start", "1:2:3", clip()}}) {
    // Usage errors exit with 2 and print nothing on stdout.
    const ProgramOutput usage = plan(arguments);
    EXPECT_EQ(usage.status, 2) << usage.err;
    EXPECT_EQ(usage.out, "");
  }
}

TEST_F(PlanCommandTest, GnuParallelRunsAPlanMadeWithRelativeNames) {
  TempFolder sources;
  const char* names[] = {"one.mp4", "two.mp4", "three.mp4"};
  for (const char* name : names)
    std::filesystem::copy_file(pathFromUtf8(clip()), pathFromUtf8(sources.file(name)));
  const std::string planFile = sources.file("plan.txt");
  // Planned from inside the source folder with relative names, run from elsewhere.
  std::vector<std::string> argv{"sh", "-c", "cd \"$1\" && shift && exec \"$@\" > plan.txt", "sh",
                                sources.path().string()};
  for (std::string& argument : planArgv({"--profile", "104", "one.mp4", "two.mp4", "three.mp4"}))
    argv.push_back(argument);
  const ProgramOutput planned = runAndCapture(argv);
  ASSERT_EQ(planned.status, 0) << planned.err;
  ASSERT_EQ(linesOf(contentOf(planFile)).size(), 3u) << contentOf(planFile);

  // parallel reads the plan from stdin and runs two lines at a time from the root folder, so each
  // line must work without depending on where it was planned.
  const ProgramOutput ran =
      runAndCapture({"sh", "-c", "cd / && parallel -j 2 < \"$1\"", "sh", planFile});
  ASSERT_EQ(ran.status, 0) << ran.err;
  for (const char* name : {"one.avi", "two.avi", "three.avi"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(mediaValue(outputFolder() + name, "format=format_name"), "avi");
    EXPECT_EQ(mediaValue(outputFolder() + name, "stream=codec_name", "v:0"), "mpeg4");
    EXPECT_EQ(mediaValue(outputFolder() + name, "stream=codec_name", "a:0"), "mp3");
  }
}
