// The probe's texts against ffprobe's, which the Windows encoder's package lacks, and the
// failures only POSIX systems make.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "model/time_text.h"
#include "tests/support/media_probe_fixture.h"

namespace {

/// The first word of a codec text: "h264 (High) (avc1 / 0x31637661)" gives "h264".
std::string firstWord(const std::string& text) {
  return text.substr(0, text.find(' '));
}

/// What ffprobe says about a file: its format and its first video and audio streams.
struct Reference {
  nlohmann::json format;
  nlohmann::json video = nlohmann::json::object();
  nlohmann::json audio = nlohmann::json::object();
};

Reference referenceOf(const std::string& path) {
  const std::string text = captureProgram(
      {VC_FFPROBE, "-v", "error", "-show_entries",
       "format=duration,bit_rate:stream=codec_type,codec_name,width,height,sample_rate,"
       "channels,channel_layout",
       "-of", "json", path});
  const auto json = nlohmann::json::parse(text);
  Reference reference{json.at("format")};
  for (const auto& stream : json.at("streams")) {
    auto& slot = stream.at("codec_type") == "video" ? reference.video : reference.audio;
    if (slot.empty()) slot = stream;
  }
  return reference;
}

/// The channel text the encoder prints: the layout, or for an unnamed layout the name it
/// guesses from the count.
std::string channelText(const nlohmann::json& audio) {
  const std::string layout = audio.value("channel_layout", "unknown");
  if (layout != "unknown") return layout;
  static const std::map<int, std::string> kGuessed = {{1, "mono"}, {2, "stereo"}};
  return kGuessed.at(audio.at("channels").get<int>());
}

TEST_F(MediaProbeTest, ProbedTextsAgreeWithFfprobe) {
  for (const Clip& clip : clips()) {
    SCOPED_TRACE(clip.name);
    const std::string path = clipPath(clip.name);
    const ProbeResult result = probe(path);
    ASSERT_FALSE(mediaProbe.busy());
    EXPECT_FALSE(mediaProbe.startProblem().has_value());

    const Reference reference = referenceOf(path);
    const double seconds = std::stod(reference.format.at("duration").get<std::string>());
    EXPECT_EQ(result.duration, hhmmssFromSeconds(static_cast<int>(std::floor(seconds))));
    EXPECT_EQ(result.totalRate,
              std::to_string(std::stol(reference.format.at("bit_rate").get<std::string>()) / 1000));
    if (clip.withVideo) {
      const auto& video = reference.video;
      EXPECT_EQ(result.frameSize, std::to_string(video.at("width").get<int>()) + "x" +
                                      std::to_string(video.at("height").get<int>()));
      EXPECT_EQ(firstWord(result.videoCodec), video.at("codec_name"));
      EXPECT_NE(result.frameRate.find(" 25 "), std::string::npos) << result.frameRate;
    } else {
      EXPECT_EQ(result.frameSize + result.videoCodec + result.videoRate + result.frameRate, "");
    }
    if (clip.withAudio) {
      const auto& audio = reference.audio;
      EXPECT_EQ(firstWord(result.audioCodec), audio.at("codec_name"));
      EXPECT_EQ(result.sampleRate, " " + audio.at("sample_rate").get<std::string>() + " Hz");
      EXPECT_EQ(result.channelLayout, " " + channelText(audio));
    } else {
      EXPECT_EQ(result.audioCodec + result.sampleRate + result.channelLayout + result.audioRate,
                "");
    }
  }
}

// Failures that only POSIX systems make: a program that only fails, and a named pipe that
// nobody writes.
TEST_F(MediaProbeTest, PosixFailuresLeaveEveryTextEmpty) {
  TempFolder bad;
  ASSERT_EQ(mkfifo(bad.file("fifo.avi").c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::string source;
    std::string encoder;
    bool startFails;
  };
  const Case cases[] = {
      {"encoder that only fails", clipPath("mpeg4-mp3.avi"), "/bin/false", false},
      {"named pipe nobody writes", bad.file("fifo.avi"), encoderPath(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(probe(clipPath("mpeg4-mp3.avi")).totalRate.empty());
    EXPECT_EQ(probe(c.source, c.encoder), ProbeResult{});
    EXPECT_FALSE(mediaProbe.busy());
    EXPECT_EQ(mediaProbe.startProblem().has_value(), c.startFails);
  }
}

}  // namespace
