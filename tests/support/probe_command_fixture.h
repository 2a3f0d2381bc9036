/*
 * Test fixture that runs vconv as a child process and splits up what it prints. The suite makes
 * one short H.264/AAC clip in a shared folder before its tests and deletes it after them. Each
 * test has its own dispatcher and process starter. run handles that dispatcher's events until the
 * child's end callback fires or two minutes pass. expectRefusedBesideAGoodFile uses run to check
 * how a probe of a bad file next to the good clip is reported.
 */
#pragma once

// vconv probe run as a user runs it, on a clip made once for the test program.

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/queue_dispatcher.h"
#include "platform/system_processes.h"
#include "tests/support/test_env.h"

/// What one run of `vconv probe` gave: its status, its JSON lines and its messages.
struct ProbeRun {
  // Stays -1 until the end callback sets the exit code.
  int status = -1;
  std::vector<nlohmann::ordered_json> objects;
  std::vector<std::string> messages;
  // All output chunks joined in the order they arrived; objects and messages are read from this
  // text after the run.
  std::string output;
};

// The keys of each probe object; expectEmptyTexts checks every key except "file".
inline const char* const kKeys[] = {"file",        "duration",    "total_rate",    "video_rate",
                                    "audio_rate",  "frame_size",  "video_codec",   "frame_rate",
                                    "audio_codec", "sample_rate", "channel_layout"};

class ProbeCommandTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    media_ = new TempFolder;
    makeClip(media_->file("clip.mp4"), {"-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac"},
             1.0);
  }
  static void TearDownTestSuite() {
    delete media_;
    media_ = nullptr;
  }

  static std::string clip() { return media_->file("clip.mp4"); }

  /// Runs vconv with `arguments` (no shell) and splits what it printed.
  ProbeRun run(const std::vector<std::string>& arguments,
               const std::string& program = vconvPath()) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ProbeRun result;
    bool ended = false;
    // The child runs in the clip's folder. Its output and its exit code arrive through these
    // callbacks as the loop below handles ui's events.
    auto started = processes.start({argv, media_->path().string(), false},
                                   {[&](std::string_view chunk) { result.output += chunk; },
                                    [&](int code) {
                                      result.status = code;
                                      ended = true;
                                    }});
    EXPECT_TRUE(started.has_value()) << problemText(started.error());
    if (!started) return result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // Events are handled in 200 ms steps so that ended is checked between them; the 120 s deadline
    // stops a child that hangs from stalling the test.
    while (!ended && std::chrono::steady_clock::now() < deadline) {
      ui.waitAndProcessEventsFor(std::chrono::milliseconds(200));
    }
    EXPECT_TRUE(ended) << "vconv probe did not end";
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) {
      // A line counts as a JSON object if it starts with '{' and as a message if it starts with
      // the program's prefix; all other lines are dropped.
      if (line.starts_with("{")) result.objects.push_back(nlohmann::ordered_json::parse(line));
      if (line.starts_with("vconv probe: ")) result.messages.push_back(line);
    }
    return result;
  }

  /// Probes `path` after a good clip: the run fails, names the file and why, and still reports
  /// the good one.
  void expectRefusedBesideAGoodFile(const std::string& path, const std::string& reason) {
    const ProbeRun result = run({"probe", "--json", clip(), path});
    EXPECT_EQ(result.status, 1) << result.output;
    ASSERT_EQ(result.objects.size(), 2u) << result.output;
    // The first object is the good clip; a total_rate that is not empty shows it was still probed.
    EXPECT_NE(result.objects[0]["total_rate"], "") << "a good file beside a bad one still counts";
    EXPECT_EQ(result.objects[1]["file"], path);
    expectEmptyTexts(result.objects[1]);
    ASSERT_EQ(result.messages.size(), 1u) << result.output;
    EXPECT_NE(result.messages[0].find(path), std::string::npos) << result.messages[0];
    EXPECT_NE(result.messages[0].find(reason), std::string::npos) << result.messages[0];
  }

  static void expectEmptyTexts(const nlohmann::ordered_json& object) {
    for (const char* key : kKeys) {
      if (std::string(key) == "file") continue;
      EXPECT_EQ(object.at(key), "") << key;
    }
  }

  // Created in SetUpTestSuite and shared by every test of the suite; it is null before setup and
  // after teardown.
  static inline TempFolder* media_ = nullptr;
  QueueDispatcher ui;
  // Declared after ui, which it is given, because members are built in declaration order.
  SystemProcesses processes{ui};
};
