#pragma once

// vconv plan run as a user runs it, on a clip made once for the test program.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_env.h"

inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

inline std::string contentOf(const std::string& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

/// One generated source clip and a fresh output folder per test.
class PlanCommandTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    media_ = new TempFolder;
    makeClip(media_->file("clip.mp4"), {"-c:v", "libx264", "-c:a", "aac"}, 1.0);
  }
  static void TearDownTestSuite() { delete media_; }

  std::string clip() const { return media_->file("clip.mp4"); }
  std::string outputFolder() const { return output_.path().string() + "/"; }

  std::vector<std::string> planArgv(std::vector<std::string> arguments) const {
    std::vector<std::string> argv{vconvPath(), "plan", "--output", outputFolder()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return argv;
  }
  ProgramOutput plan(std::vector<std::string> arguments) const {
    return runAndCapture(planArgv(std::move(arguments)));
  }

  /// The output files of a JSON plan, in its order.
  static std::vector<std::string> outfilesOf(const ProgramOutput& run) {
    std::vector<std::string> outfiles;
    for (const std::string& line : linesOf(run.out))
      outfiles.push_back(nlohmann::json::parse(line).at("outfile"));
    return outfiles;
  }

  static inline TempFolder* media_ = nullptr;
  TempFolder output_;
};
