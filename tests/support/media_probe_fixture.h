/*
 * A table of small media files and a test fixture that builds each of them once per suite, then
 * runs the media probe on them through real child processes. Each clip is encoded into one shared
 * temporary folder before the suite's first test and removed after its last. A test calls `probe`
 * with a clip path from `clipPath`, and optionally another encoder, and gets back the probe's
 * result.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "conversion/media_probe.h"
#include "platform/queue_dispatcher.h"
#include "platform/system_processes.h"
#include "tests/support/test_env.h"

/// A clip the media probe tests make: its name and the encoder's output options.
struct Clip {
  const char* name;
  std::vector<std::string> encoderArgs;
  // Both default to true; only "audio-only.mp3" drops its video and only "video-only.mp4" drops
  // its audio.
  bool withVideo = true;
  bool withAudio = true;
  // Only "h263-amr.3gp" overrides this, with 176x144.
  const char* size = "160x120";
};

inline const std::vector<Clip>& clips() {
  static const std::vector<Clip> kClips = {
      {"mpeg4-mp3.avi", {"-c:v", "mpeg4", "-c:a", "libmp3lame"}},
      {"h264-aac.mp4", {"-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac"}},
      {"h264-vorbis.mkv", {"-c:v", "libx264", "-preset", "ultrafast", "-c:a", "libvorbis"}},
      {"mpeg1-mp2.mpg", {"-c:v", "mpeg1video", "-c:a", "mp2", "-f", "mpeg"}},
      {"flv1-mp3.flv", {"-c:v", "flv", "-c:a", "libmp3lame"}},
      {"wmv2-wma.wmv", {"-c:v", "wmv2", "-c:a", "wmav2"}},
      {"h263-amr.3gp",
       {"-c:v", "h263", "-c:a", "libopencore_amrnb", "-ar", "8000", "-ac", "1"},
       true,
       true,
       "176x144"},
      {"audio-only.mp3", {"-c:a", "libmp3lame"}, false, true},
      {"video-only.mp4", {"-c:v", "libx264", "-preset", "ultrafast"}, true, false},
  };
  return kClips;
}

/// The clips made once for the test program, a probe and the real encoder.
class MediaProbeTest : public ::testing::Test {
 protected:
  // `folder_` is static, so every test of the suite reads the same clips; `clipPath` is valid only
  // between this and `TearDownTestSuite`.
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    for (const Clip& clip : clips()) {
      makeClip(folder_->file(clip.name), clip.encoderArgs, 1.0, clip.withVideo, clip.withAudio,
               clip.size);
    }
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  static std::string clipPath(const std::string& name) { return folder_->file(name); }

  ProbeResult probe(const std::string& source, const std::string& encoder = encoderPath()) {
    return probeAndWait(mediaProbe, ui, {encoder, source, stagedProgramFolder()});
  }

  static std::string encoderPath() { return stagedProgramFolder() + "register.dat"; }

  static inline TempFolder* folder_ = nullptr;
  // Declared in this order because each member is built from the one above it: `processes` from
  // `ui`, and `mediaProbe` from `processes`.
  QueueDispatcher ui;
  SystemProcesses processes{ui};
  MediaProbe mediaProbe{processes};
};
