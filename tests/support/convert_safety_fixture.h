#pragma once

// vconv convert run the way a careless or hostile user runs it: the clips, the runs and what
// they leave behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/background_run.h"
#include "tests/support/media_summary.h"
#include "tests/support/test_env.h"

/// A vconv convert started in the background with its output in files.
inline BackgroundRun startVconv(const std::vector<std::string>& arguments, const TempFolder& logs,
                                const std::string& name) {
  std::vector<std::string> argv{vconvPath(), "convert"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  BackgroundRun run = startInBackground(argv, logs.file(name + ".out"), logs.file(name + ".err"));
  EXPECT_NE(run.pid, -1) << "vconv did not start";
  return run;
}

inline std::string fileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

inline double durationOf(const std::string& path, const std::string& stream = "v:0") {
  const std::string value = mediaValue(path, "stream=duration", stream);
  return value.empty() || value == "N/A" ? -1 : std::stod(value);
}

inline std::vector<nlohmann::json> jsonLines(const std::string& text) {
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
    std::vector<std::string> argv{vconvPath(), "convert", "--output", output_.path().string()};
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

  static inline TempFolder* media_ = nullptr;
  TempFolder output_;
  TempFolder logs_;
};

/// A way to make the output folder unusable for some or all of the jobs of a run, and what each
/// job's end must be then.
struct CannotStartCase {
  const char* name;
  std::function<std::string()> prepare;  ///< makes the output folder and returns it
  std::vector<std::string> statuses;
  std::string reason;  ///< a part of each failed file's reason
};

/// Converts `files` into the case's output folder: every job ends as the case says, a failed
/// one with its reason on stderr, a finished one with its sound, and the run reaches its end.
inline void expectEachJobEndsAsItShould(const std::vector<std::string>& files,
                                        const CannotStartCase& c) {
  SCOPED_TRACE(c.name);
  std::vector<std::string> argv{vconvPath(), "convert",  "--profile", "17",
                                "--json",    "--output", c.prepare()};
  argv.insert(argv.end(), files.begin(), files.end());
  const ProgramOutput run = runAndCapture(argv);
  EXPECT_EQ(run.status, 1) << run.err;
  const auto objects = jsonLines(run.out);
  ASSERT_EQ(objects.size(), files.size()) << run.out << run.err;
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
