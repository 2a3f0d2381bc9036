// vconv convert against the ways a careless or hostile user loses files: runs racing for one
// folder, interrupted runs, cut-off endings, and failures without a reason.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "tests/support/media_summary.h"
#include "tests/support/test_env.h"

namespace {

using namespace std::chrono_literals;

/// A vconv started in the background with its output in files.
struct Background {
  pid_t pid = -1;
  std::string out;
  std::string err;
};

Background startVconv(const std::vector<std::string>& arguments, const TempFolder& logs,
                      const std::string& name) {
  Background run;
  run.out = logs.file(name + ".out");
  run.err = logs.file(name + ".err");
  std::vector<std::string> argv{stagedProgramFolder() + "vconv", "convert"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> pointers;
  for (std::string& argument : argv) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, run.out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, run.err.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  EXPECT_EQ(posix_spawn(&run.pid, pointers[0], &actions, nullptr, pointers.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

/// The exit status of a background run, or 128 + signal when a signal ended it.
int waitFor(const Background& run) {
  int status = 0;
  while (waitpid(run.pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string fileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

/// Processes whose command line names `text`: encoders writing into a test's folder.
std::vector<pid_t> processesNaming(const std::string& text) {
  std::vector<pid_t> found;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string commandLine = fileText(entry.path().string() + "/cmdline");
    if (commandLine.find(text) != std::string::npos) found.push_back(std::stoi(name));
  }
  return found;
}

double durationOf(const std::string& path, const std::string& stream = "v:0") {
  const std::string value = mediaValue(path, "stream=duration", stream);
  return value.empty() || value == "N/A" ? -1 : std::stod(value);
}

std::vector<nlohmann::json> jsonLines(const std::string& text) {
  std::vector<nlohmann::json> objects;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) objects.push_back(nlohmann::json::parse(line));
  return objects;
}

class ConvertSafety : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    media_ = new TempFolder;
    makeClip(media_->file("clip.mp4"), {"-c:v", "libx264", "-c:a", "aac"}, 3.0);
    makeClip(media_->file("six.mp4"), {"-c:v", "libx264", "-c:a", "aac"}, 6.0);
  }
  static void TearDownTestSuite() { delete media_; }

  ProgramOutput convert(std::vector<std::string> arguments) {
    std::vector<std::string> argv{stagedProgramFolder() + "vconv", "convert", "--output",
                                  output_.path().string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return runAndCapture(argv);
  }
  std::string output(const std::string& name) const { return output_.file(name); }
  /// A clip long enough to be interrupted while it converts.
  static std::string longSource() {
    const std::string source = media_->file("long.mp4");
    if (!std::filesystem::exists(source)) {
      makeClip(source, {"-c:v", "mpeg4", "-q:v", "5", "-c:a", "aac"}, 60.0, true, true, "640x480");
    }
    return source;
  }
  std::set<std::string> outputNames() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(output_.path()))
      names.insert(entry.path().filename().string());
    return names;
  }

  static TempFolder* media_;
  TempFolder output_;
  TempFolder logs_;
};

TempFolder* ConvertSafety::media_ = nullptr;

}  // namespace

// Catches the check-then-open gap: both runs saw clip.avi free and the survivor was a mix.
TEST_F(ConvertSafety, TwoRunsIntoOneFolderWriteTwoWholeFiles) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    std::filesystem::remove_all(output_.path());
    std::filesystem::create_directory(output_.path());
    const std::vector<std::string> arguments{"--profile", "104", "--output",
                                             output_.path().string(), media_->file("clip.mp4")};
    const Background first = startVconv(arguments, logs_, "first");
    const Background second = startVconv(arguments, logs_, "second");
    EXPECT_EQ(waitFor(first), 0) << fileText(first.err);
    EXPECT_EQ(waitFor(second), 0) << fileText(second.err);
    EXPECT_EQ(outputNames(), (std::set<std::string>{"clip.avi", "clip_1.avi"}));
    for (const char* name : {"clip.avi", "clip_1.avi"}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(mediaValue(output(name), "stream=codec_name", "v:0"), "mpeg4");
      EXPECT_NEAR(durationOf(output(name)), 3.0, 0.1);
    }
  }
}

// Catches a partial file left under the finished name, an encoder left running, or an exit
// status that hides the interruption.
TEST_F(ConvertSafety, AnInterruptedRunStopsItsEncoderAndLeavesNoFileBehind) {
  const std::string source = longSource();
  struct Case {
    int signal;
    int status;
  } cases[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}, {SIGKILL, 128 + SIGKILL}};
  for (const auto& c : cases) {
    SCOPED_TRACE(strsignal(c.signal));
    std::filesystem::remove_all(output_.path());
    std::filesystem::create_directory(output_.path());
    const Background run =
        startVconv({"--profile", "121", "--output", output_.path().string(), source}, logs_, "run");
    ASSERT_TRUE(awaitCondition([&] {
      std::error_code error;
      return std::filesystem::file_size(output("long.mp4"), error) > 0 && !error;
    })) << fileText(run.err);
    ASSERT_FALSE(processesNaming(output_.path().string()).size() < 2) << "no encoder running";
    kill(run.pid, c.signal);
    EXPECT_EQ(waitFor(run), c.status) << fileText(run.err);
    EXPECT_TRUE(
        awaitCondition([&] { return processesNaming(output_.path().string()).empty(); }, 10s))
        << "an encoder outlived vconv";
    if (c.signal == SIGKILL) {
      // Nothing runs to clean up after SIGKILL: the partial file stays, under the name that
      // was reserved for it, and a later run takes the next name.
      EXPECT_EQ(outputNames(), std::set<std::string>{"long.mp4"});
      continue;
    }
    EXPECT_TRUE(outputNames().empty());
    EXPECT_NE(fileText(run.out).find("long: Stop"), std::string::npos) << fileText(run.out);
  }
}

// Catches the end of every file being cut off at the last whole second.
TEST_F(ConvertSafety, TheWholeSourceReachesTheOutputAndATrimKeepsItsSeconds) {
  const std::string almostThree = media_->file("almost three.mp4");
  const std::string oneFrame = media_->file("one frame.mp4");
  makeClip(almostThree, {"-c:v", "mpeg4", "-c:a", "aac"}, 2.92);
  makeClip(oneFrame, {"-c:v", "mpeg4", "-frames:v", "1"}, 1.0, true, false);
  const ProgramOutput run = convert({"--profile", "104", almostThree, oneFrame});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const double frame = 1.0 / 25;
  EXPECT_NEAR(durationOf(output("almost three.avi")), durationOf(almostThree), frame + 0.001);
  EXPECT_GE(durationOf(output("one frame.avi")), frame - 0.001) << "the frame is missing";

  const std::string six = media_->file("six.mp4");
  const ProgramOutput early =
      convert({"--profile", "104", "--start", "00:00:01", "--end", "00:00:03", six});
  ASSERT_EQ(early.status, 0) << early.err;
  EXPECT_NEAR(durationOf(output("six.avi")), 2.0, frame + 0.001) << "an end set earlier is exact";
  const ProgramOutput late = convert({"--profile", "104", "--start", "00:00:04", six});
  ASSERT_EQ(late.status, 0) << late.err;
  EXPECT_NEAR(durationOf(output("six_1.avi")), 2.0, frame + 0.001)
      << "a moved start runs to the end";
}

// Every unclear message of before, with the reason it now gives and the exit status.
TEST_F(ConvertSafety, EveryFailureSaysWhyAndEndsWithTheRightStatus) {
  TempFolder folder;
  std::filesystem::create_directory(folder.file("folder.avi"));
  mkfifo(folder.file("pipe.avi").c_str(), 0644);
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
      {"pipe",
       {"--profile", "104", folder.file("pipe.avi"), clip},
       "pipe.avi is not support! (not a regular file)",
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
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramOutput run = convert(c.arguments);
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    EXPECT_NE((run.out + run.err).find(c.message), std::string::npos) << run.out << run.err;
  }
  EXPECT_TRUE(std::filesystem::exists(output("six.mp3"))) << "the other file was not converted";
  EXPECT_TRUE(std::filesystem::exists(output("clip.avi")));
  EXPECT_FALSE(std::filesystem::exists(output("odd.asf"))) << "a failed output was left behind";
}

TEST_F(ConvertSafety, JsonNamesEveryJobRefusedFailedOrDone) {
  TempFolder folder;
  makeClip(folder.file("odd.mp4"), {"-c:v", "mpeg4", "-c:a", "aac"}, 1.0, true, true, "161x121");
  const ProgramOutput run = convert(
      {"--profile", "1", "--size", "5", "--json", folder.file("odd.mp4"), folder.file("gone.avi")});
  EXPECT_EQ(run.status, 1);
  const auto objects = jsonLines(run.out);
  ASSERT_EQ(objects.size(), 2u) << run.out;
  const auto& failed = objects[0];
  EXPECT_EQ(failed["status"], "Error");
  EXPECT_EQ(failed["infile"], folder.file("odd.mp4"));
  EXPECT_EQ(failed["outfile"], output("odd.asf"));
  EXPECT_NE(failed["commandline"].get<std::string>().find("odd.mp4"), std::string::npos);
  EXPECT_FALSE(failed["reason"].get<std::string>().empty());
  const auto& refused = objects[1];
  EXPECT_EQ(refused["status"], "Refused");
  EXPECT_EQ(refused["infile"], folder.file("gone.avi"));
  EXPECT_EQ(refused["reason"], "No such file or directory");
}

// Catches a missing encoder reported as a fault of each source.
TEST_F(ConvertSafety, AMissingEncoderIsReportedOnceAsTheEncodersProblem) {
  TempFolder program;
  for (const char* name : {"vconv", "profiles.pop", "language.info"}) {
    std::filesystem::copy_file(stagedProgramFolder() + name, program.file(name));
  }
  const ProgramOutput run =
      runAndCapture({program.file("vconv"), "convert", "--profile", "104", "--output",
                     output_.path().string(), media_->file("clip.mp4"), media_->file("six.mp4")});
  EXPECT_EQ(run.status, 1);
  const std::string once = "The encoder " + program.file("register.dat") + " cannot be started";
  const size_t first = run.err.find(once);
  ASSERT_NE(first, std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(once, first + 1), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("is not support"), std::string::npos) << run.err;
}

// Catches a truncated source reported as a clean success.
TEST_F(ConvertSafety, ARunThatStopsFarShortOfItsLengthFinishesWithAWarning) {
  TempFolder folder;
  const std::string whole = folder.file("whole.mp4");
  makeClip(whole, {"-c:v", "mpeg4", "-c:a", "aac", "-movflags", "+faststart"}, 3.0);
  const std::string cut = folder.file("cut.mp4");
  std::filesystem::copy_file(whole, cut);
  std::filesystem::resize_file(cut, std::filesystem::file_size(whole) * 3 / 10);
  const ProgramOutput run = convert({"--profile", "104", cut});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("cut: Finish (warning: the encoder reached"), std::string::npos)
      << run.out;
  const ProgramOutput json = convert({"--profile", "104", "--json", cut});
  const auto objects = jsonLines(json.out);
  ASSERT_EQ(objects.size(), 1u) << json.out;
  EXPECT_EQ(objects[0]["status"], "Finish");
  const double reached = objects[0]["reached_seconds"].get<double>();
  EXPECT_LT(reached, 2.85);
  EXPECT_GT(reached, 0.0) << "the time the encoder reached was not read";

  const ProgramOutput fine = convert({"--profile", "104", whole});
  EXPECT_EQ(fine.out.find("warning"), std::string::npos) << fine.out;
}

// Catches a dry-run line that a shell would run differently from the real argv (a name holding
// $(...) would run), and file names that reach the terminal raw.
TEST_F(ConvertSafety, TheDryRunLineIsTheArgvForAShellAndNamesCannotDriveTheTerminal) {
  TempFolder folder;
  const std::string source = folder.file("a $(touch pwned) 'b' \x1b[31mred.mp4");
  std::filesystem::copy_file(media_->file("clip.mp4"), source);
  const ProgramOutput human = convert({"--profile", "104", "--dry-run", source});
  ASSERT_EQ(human.status, 0) << human.err;
  const ProgramOutput json = convert({"--profile", "104", "--dry-run", "--json", source});
  const auto objects = jsonLines(json.out);
  ASSERT_EQ(objects.size(), 1u);
  std::string line = human.out;
  ASSERT_FALSE(line.empty());
  line.pop_back();
  const ProgramOutput shell =
      runAndCapture({"/bin/sh", "-c", "cd \"$1\" && eval \"set -- $2\" && printf '%s\\n' \"$@\"",
                     "sh", folder.path().string(), line});
  std::string expected;
  for (const auto& argument : objects[0]["argv"]) expected += argument.get<std::string>() + "\n";
  EXPECT_EQ(shell.out, expected);
  EXPECT_FALSE(std::filesystem::exists(folder.file("pwned")));

  const ProgramOutput converted = convert({"--profile", "104", source});
  EXPECT_EQ(converted.status, 0) << converted.err;
  EXPECT_EQ(converted.out.find('\x1b'), std::string::npos) << "a raw escape reached the terminal";
  EXPECT_NE(converted.out.find("\\x1b[31mred: Finish"), std::string::npos) << converted.out;
}

// Catches a job that cannot start ending the whole run ("Stop", the later files never
// converted) and an output folder that is a file reported as "File exists".
TEST_F(ConvertSafety, AFileThatCannotStartEndsErrorAndTheRunReachesItsEnd) {
  TempFolder sources;
  const std::string longTitle(251, 'n');
  for (const std::string& title : {std::string("first"), longTitle, std::string("last")})
    std::filesystem::copy_file(media_->file("clip.mp4"), sources.file(title + ".mp4"));
  const std::vector<std::string> files{sources.file("first.mp4"), sources.file(longTitle + ".mp4"),
                                       sources.file("last.mp4")};
  TempFolder target;
  struct Case {
    const char* name;
    std::function<std::string()> prepare;  ///< makes the output folder and returns it
    std::vector<std::string> statuses;
    std::string reason;  ///< a part of each failed file's reason
    bool rootWritesAnyway = false;
  } cases[] = {
      {"no free output name",
       [&] {
         std::filesystem::create_directory(target.file("names"));
         std::ofstream(target.file("names/" + longTitle + ".mp3")) << "taken";
         return target.file("names");
       },
       {"Finish", "Error", "Finish"},
       "File name too long"},
      {"the output folder is a file",
       [&] {
         std::ofstream(target.file("plain")) << "a file";
         return target.file("plain");
       },
       {"Error", "Error", "Error"},
       "The output folder " + target.file("plain") + "/ is a file, not a folder."},
      {"a read-only output folder",
       [&] {
         std::filesystem::create_directory(target.file("locked"));
         chmod(target.file("locked").c_str(), 0555);
         return target.file("locked");
       },
       {"Error", "Error", "Error"},
       "Permission denied",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.rootWritesAnyway && geteuid() == 0) continue;  // permissions do not stop root
    std::vector<std::string> argv{stagedProgramFolder() + "vconv",
                                  "convert",
                                  "--profile",
                                  "17",
                                  "--json",
                                  "--output",
                                  c.prepare()};
    argv.insert(argv.end(), files.begin(), files.end());
    const ProgramOutput run = runAndCapture(argv);
    EXPECT_EQ(run.status, 1) << run.err;
    const auto objects = jsonLines(run.out);
    ASSERT_EQ(objects.size(), 3u) << run.out << run.err;
    for (size_t i = 0; i < objects.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(objects[i]["status"], c.statuses[i]) << run.err;
      if (c.statuses[i] == "Error") {
        const std::string reason = objects[i]["reason"].get<std::string>();
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        EXPECT_NE(run.err.find(reason), std::string::npos) << "the run does not say why";
      } else {
        EXPECT_GT(durationOf(objects[i]["outfile"].get<std::string>(), "a:0"), 0.5);
      }
    }
  }
}

// Catches the placeholder "Status" printed for a file the run never reached.
TEST_F(ConvertSafety, AStoppedRunNamesTheFilesItNeverReachedSkipped) {
  const Background run =
      startVconv({"--profile", "121", "--json", "--output", output_.path().string(), longSource(),
                  media_->file("clip.mp4")},
                 logs_, "stopped");
  ASSERT_TRUE(awaitCondition([&] {
    std::error_code error;
    return std::filesystem::file_size(output("long.mp4"), error) > 0 && !error;
  })) << fileText(run.err);
  kill(run.pid, SIGINT);
  EXPECT_EQ(waitFor(run), 130) << fileText(run.err);
  const auto objects = jsonLines(fileText(run.out));
  ASSERT_EQ(objects.size(), 2u) << fileText(run.out);
  EXPECT_EQ(objects[0]["status"], "Stop");
  EXPECT_EQ(objects[1]["status"], "Skipped");
  EXPECT_EQ(objects[1]["reason"], "the batch was stopped");
  EXPECT_EQ(objects[1]["infile"], media_->file("clip.mp4"));
}
