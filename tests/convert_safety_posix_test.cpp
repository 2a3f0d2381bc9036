// vconv convert against what only POSIX systems let a user do: names that a shell would run
// or that drive the terminal, named pipes, names too long for the file system, folders without
// write permission, and an interrupt from outside.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/convert_safety_fixture.h"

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

// Catches a named pipe, which would block the probe, taken for a media file.
TEST_F(ConvertSafety, APipeIsRefusedSayingWhyAndTheOtherFileConverts) {
  TempFolder folder;
  ASSERT_EQ(mkfifo(folder.file("pipe.avi").c_str(), 0644), 0);
  const ProgramOutput run =
      convert({"--profile", "104", folder.file("pipe.avi"), media_->file("clip.mp4")});
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_NE((run.out + run.err).find("pipe.avi is not support! (not a regular file)"),
            std::string::npos)
      << run.out << run.err;
  EXPECT_TRUE(std::filesystem::exists(output("clip.avi"))) << "the other file was not converted";
}

// Catches a job that cannot start ending the whole run: a name too long for the file system,
// and a folder without write permission.
TEST_F(ConvertSafety, AFileThatCannotStartOnAPosixFileSystemEndsErrorAndTheRunReachesItsEnd) {
  TempFolder sources;
  const std::string longTitle(251, 'n');
  for (const std::string& title : {std::string("first"), longTitle, std::string("last")})
    std::filesystem::copy_file(media_->file("clip.mp4"), sources.file(title + ".mp4"));
  const std::vector<std::string> files{sources.file("first.mp4"), sources.file(longTitle + ".mp4"),
                                       sources.file("last.mp4")};
  TempFolder target;
  expectEachJobEndsAsItShould(files, {"no free output name",
                                      [&] {
                                        std::filesystem::create_directory(target.file("names"));
                                        std::ofstream(target.file("names/" + longTitle + ".mp3"))
                                            << "taken";
                                        return target.file("names");
                                      },
                                      {"Finish", "Error", "Finish"},
                                      "File name too long"});
  if (geteuid() == 0) return;  // permissions do not stop root
  expectEachJobEndsAsItShould(
      files, {"a read-only output folder",
              [&] {
                std::filesystem::create_directory(target.file("locked"));
                std::filesystem::permissions(
                    target.file("locked"),
                    std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
                return target.file("locked");
              },
              {"Error", "Error", "Error"},
              "Permission denied"});
}

// Catches the placeholder "Status" printed for a file the run never reached. It needs an
// interrupt sent to the program, which Wine, where the Windows tests run, cannot send.
TEST_F(ConvertSafety, AStoppedRunNamesTheFilesItNeverReachedSkipped) {
  const BackgroundRun run =
      startVconv({"--profile", "121", "--json", "--output", output_.path().string(), longSource(),
                  media_->file("clip.mp4")},
                 logs_, "stopped");
  ASSERT_TRUE(awaitCondition([&] {
    std::error_code error;
    return std::filesystem::file_size(output("long.mp4"), error) > 0 && !error;
  })) << fileText(run.err);
  const RunEnding interrupt = runEndings().front();
  ASSERT_TRUE(interrupt.cleansUp);
  endRun(run, interrupt);
  EXPECT_EQ(waitForRun(run), interrupt.status) << fileText(run.err);
  const auto objects = jsonLines(fileText(run.out));
  ASSERT_EQ(objects.size(), 2u) << fileText(run.out);
  EXPECT_EQ(objects[0]["status"], "Stop");
  EXPECT_EQ(objects[1]["status"], "Skipped");
  EXPECT_EQ(objects[1]["reason"], "the batch was stopped");
  EXPECT_EQ(objects[1]["infile"], nativePath(media_->file("clip.mp4")));
}
