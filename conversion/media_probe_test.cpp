#include "conversion/media_probe.h"

#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "model/time_text.h"
#include "platform/queue_dispatcher.h"
#include "platform/system_processes.h"
#include "tests/support/test_env.h"

namespace {

struct Clip {
  const char* name;
  std::vector<std::string> encoderArgs;
  bool withVideo = true;
  bool withAudio = true;
  const char* size = "160x120";
};

const std::vector<Clip>& clips() {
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

class MediaProbeTest : public ::testing::Test {
 protected:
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

  static TempFolder* folder_;
  QueueDispatcher ui;
  SystemProcesses processes{ui};
  MediaProbe mediaProbe{processes};
};

TempFolder* MediaProbeTest::folder_ = nullptr;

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

TEST_F(MediaProbeTest, AwkwardFileNamesProbeLikeTheirPlainCopy) {
  const std::string original = clipPath("mpeg4-mp3.avi");
  const ProbeResult expected = probe(original);
  ASSERT_FALSE(expected.totalRate.empty());
  TempFolder names;
  for (const std::string name : {"with blank.avi", "quote\"d 'name'.avi", "dollar $HOME `x`.avi",
                                 "ünïcødé Ñame.avi", "-leading dash.avi", "-"}) {
    SCOPED_TRACE(name);
    const std::string copy = names.file(name);
    std::filesystem::copy_file(original, copy);
    EXPECT_EQ(probe(copy), expected);
  }
}

TEST_F(MediaProbeTest, RelativeSourceIsMadeAbsoluteForTheEncoder) {
  const auto argv = probeArgv({"/enc/register.dat", "-x.avi", "/enc/"});
  ASSERT_EQ(argv.size(), 3u);
  EXPECT_EQ(argv[0], "/enc/register.dat");
  EXPECT_EQ(argv[1], "-i");
  EXPECT_EQ(argv[2], (std::filesystem::current_path() / "-x.avi").string());
  EXPECT_EQ(probeArgv({"/enc/register.dat", "/a b/c.avi", "/enc/"})[2], "/a b/c.avi");
}

TEST_F(MediaProbeTest, FailuresLeaveEveryTextEmptyAndNeverMixWithThePreviousProbe) {
  TempFolder bad;
  const std::string empty = bad.file("empty.avi");
  std::ofstream{empty};
  const std::string text = bad.file("text.avi");
  std::ofstream{text} << "not a media file\n";
  struct Case {
    const char* name;
    std::string source;
    std::string encoder;
    bool startFails;
  };
  const Case cases[] = {
      {"missing encoder", clipPath("mpeg4-mp3.avi"), bad.file("register.dat"), true},
      {"encoder that only fails", clipPath("mpeg4-mp3.avi"), "/bin/false", false},
      {"missing source", bad.file("gone.avi"), encoderPath(), false},
      {"zero-byte source", empty, encoderPath(), false},
      {"text source", text, encoderPath(), false},
      {"folder as source", bad.path().string(), encoderPath(), false},
      {"named pipe nobody writes", bad.file("fifo.avi"), encoderPath(), true},
  };
  ASSERT_EQ(mkfifo(bad.file("fifo.avi").c_str(), 0600), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(probe(clipPath("mpeg4-mp3.avi")).totalRate.empty());
    EXPECT_EQ(probe(c.source, c.encoder), ProbeResult{});
    EXPECT_FALSE(mediaProbe.busy());
    EXPECT_EQ(mediaProbe.startProblem().has_value(), c.startFails);
  }
}

TEST_F(MediaProbeTest, BusyFlagRefusesASecondProbeUntilEveryChunkIsParsed) {
  const std::string path = clipPath("h264-aac.mp4");
  ASSERT_TRUE(mediaProbe.start({encoderPath(), path, stagedProgramFolder()}));
  EXPECT_TRUE(mediaProbe.busy());
  EXPECT_FALSE(mediaProbe.start({encoderPath(), clipPath("audio-only.mp3"), stagedProgramFolder()}))
      << "a second probe started while the first was busy";
  while (mediaProbe.busy()) ui.waitAndProcessEvents();
  const ProbeResult first = mediaProbe.result();
  EXPECT_FALSE(first.videoCodec.empty()) << "the flag cleared before the output was parsed";
  EXPECT_EQ(first, probe(path));
}

TEST_F(MediaProbeTest, DestroyingABusyProbeKillsTheEncoder) {
  TempFolder folder;
  const std::string pidPipe = folder.file("pid");
  ASSERT_EQ(mkfifo(pidPipe.c_str(), 0600), 0);
  const std::string encoder = folder.file("slow encoder");
  std::ofstream(encoder) << "#!/bin/sh\necho $$ > '" << pidPipe << "'\nexec sleep 30\n";
  std::filesystem::permissions(encoder, std::filesystem::perms::owner_all);

  auto scoped = std::make_unique<MediaProbe>(processes);
  ASSERT_TRUE(scoped->start({encoder, clipPath("mpeg4-mp3.avi"), folder.path().string()}));
  ASSERT_FALSE(scoped->startProblem().has_value()) << problemText(*scoped->startProblem());
  pid_t pid = 0;
  std::ifstream(pidPipe) >> pid;
  ASSERT_GT(pid, 0);
  EXPECT_EQ(kill(pid, 0), 0) << "the encoder should still be running";
  scoped.reset();
  EXPECT_NE(kill(pid, 0), 0) << "the encoder outlived its probe";
  ui.processEvents();
}

}  // namespace
