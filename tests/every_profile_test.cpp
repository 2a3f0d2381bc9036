// Every profile converts a real clip through the program's own selection, job
// record and command line, with the shipped profiles.pop and default picks, and gives the
// container and codecs its display name promises.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "conversion/intputrec.h"
#include "conversion/job_plan.h"
#include "conversion/job_record.h"
#include "conversion/output_name.h"
#include "platform/system_files.h"
#include "profiles/catalogue.h"
#include "profiles/quality_lists.h"
#include "tests/support/media_summary.h"
#include "tests/support/shipped_profile.h"
#include "tests/support/test_env.h"

namespace {

/// What a profile's output must be. `brand` is the major brand of the ISO media family (whose
/// format name is shared), `videoTag` the four-character code where the name promises one
/// (DivX, XviD); empty texts are not checked. An empty `video` means no video stream.
struct Promise {
  int number;
  const char* format;
  const char* brand;
  const char* video;
  const char* videoTag;
  const char* audio;
};

constexpr const char* kIsoFormat = "mov,mp4,m4a,3gp,3g2,mj2";

// clang-format off
constexpr Promise kPromises[] = {
    {1, "asf", "", "wmv2", "", "wmav2"},
    {2, "avi", "", "mpeg4", "DIVX", "mp3"},
    {3, "avi", "", "mpeg4", "XVID", "mp3"},
    {4, kIsoFormat, "isom", "mpeg4", "", "aac"},
    {5, kIsoFormat, "isom", "h264", "", "aac"},
    {6, "rm", "", "rv20", "", "ac3"},
    {7, "asf", "", "wmv2", "", "wmav2"},
    {8, kIsoFormat, "3gp4", "mpeg4", "", "amr_nb"},
    {9, kIsoFormat, "3g2a", "mpeg4", "", "aac"},
    {10, kIsoFormat, "qt", "mpeg4", "", "aac"},
    {11, "flv", "", "flv1", "", "mp3"},
    {12, "swf", "", "flv1", "", "mp3"},
    {13, "rm", "", "rv20", "", "ac3"},
    {14, "asf", "", "wmv2", "", "wmav2"},
    {15, "aac", "", "", "", "aac"},
    {16, "ac3", "", "", "", "ac3"},
    {17, "mp3", "", "", "", "mp3"},
    {18, "ogg", "", "", "", "vorbis"},
    {19, "rm", "", "", "", "ac3"},
    {20, "wav", "", "", "", "pcm_s16le"},
    {21, "asf", "", "", "", "wmav2"},
    {22, "aiff", "", "", "", "pcm_s16be"},
    {23, kIsoFormat, "M4A", "", "", "aac"},
    {24, "mp3", "", "", "", "mp2"},  // the layer-2 file is read by the MPEG audio demuxer
    {25, "au", "", "", "", "pcm_s16be"},
    {27, kIsoFormat, "isom", "mpeg4", "", "aac"},
    {28, kIsoFormat, "isom", "h264", "", "aac"},
    {29, kIsoFormat, "isom", "mpeg4", "", "aac"},
    {30, kIsoFormat, "isom", "h264", "", "aac"},
    {31, kIsoFormat, "isom", "mpeg4", "", "aac"},
    {32, kIsoFormat, "isom", "h264", "", "aac"},
    {33, "mp3", "", "", "", "mp3"},
    {34, kIsoFormat, "isom", "mpeg4", "", "aac"},
    {35, kIsoFormat, "isom", "h264", "", "aac"},
    {36, kIsoFormat, "isom", "mpeg4", "", "aac"},
    {37, kIsoFormat, "isom", "h264", "", "aac"},
    {38, kIsoFormat, "isom", "mpeg4", "", "aac"},
    {39, kIsoFormat, "isom", "h264", "", "aac"},
    {40, "mp3", "", "", "", "mp3"},
    {41, kIsoFormat, "isom", "mpeg4", "", "aac"},
    {42, kIsoFormat, "isom", "h264", "", "aac"},
    {43, kIsoFormat, "isom", "mpeg4", "", "aac"},
    {44, kIsoFormat, "isom", "h264", "", "aac"},
    {45, "mp3", "", "", "", "mp3"},
    {46, kIsoFormat, "isom", "mpeg4", "", "aac"},
    {47, kIsoFormat, "isom", "mpeg4", "", "aac"},
    {48, kIsoFormat, "isom", "mpeg4", "", "aac"},
    {49, kIsoFormat, "isom", "h264", "", "aac"},
    {50, kIsoFormat, "isom", "h264", "", "aac"},
    {51, kIsoFormat, "isom", "h264", "", "aac"},
    {53, kIsoFormat, "isom", "mpeg4", "", "aac"},
    {54, kIsoFormat, "isom", "mpeg4", "", "aac"},
    {55, kIsoFormat, "isom", "mpeg4", "", "aac"},
    {56, kIsoFormat, "MSNV", "mpeg4", "", "aac"},
    {57, kIsoFormat, "MSNV", "h264", "", "aac"},
    {58, kIsoFormat, "MSNV", "mpeg4", "", "aac"},
    {59, "mp3", "", "", "", "mp3"},
    {60, "asf", "", "wmv2", "", "wmav2"},
    {61, "asf", "", "wmv2", "", "wmav2"},
    {62, kIsoFormat, "isom", "h264", "", "aac"},
    {63, kIsoFormat, "isom", "h264", "", "aac"},
    {64, kIsoFormat, "isom", "mpeg4", "", "aac"},
    {65, kIsoFormat, "isom", "mpeg4", "", "aac"},
    {66, "mpeg", "", "mpeg2video", "", "ac3"},
    {68, kIsoFormat, "3gp4", "h263", "", "amr_nb"},
    {69, kIsoFormat, "3g2a", "h263", "", "aac"},
    {70, kIsoFormat, "3gp4", "h263", "", "amr_nb"},
    {71, "amr", "", "", "", "amr_nb"},
    {72, "avi", "", "mpeg4", "XVID", "mp3"},
    {73, kIsoFormat, "isom", "mpeg4", "", "aac"},
    {75, "asf", "", "wmv2", "", "wmav2"},
    {76, "asf", "", "wmv2", "", "wmav2"},
    {77, "asf", "", "wmv2", "", "wmav2"},
    {78, "asf", "", "wmv2", "", "wmav2"},
    {79, "asf", "", "wmv2", "", "wmav2"},
    {80, "asf", "", "", "", "wmav2"},
    {81, "asf", "", "wmv2", "", "wmav2"},
    {83, "avi", "", "mpeg4", "XVID", "mp3"},
    {84, "avi", "", "mpeg4", "XVID", "mp3"},
    {85, "avi", "", "mpeg4", "XVID", "mp3"},
    {86, kIsoFormat, "isom", "h264", "", "aac"},
    {87, kIsoFormat, "isom", "mpeg4", "", "aac"},
    {88, "asf", "", "wmv2", "", "wmav2"},
    {89, "avi", "", "mpeg4", "XVID", "mp3"},
    {91, "avi", "", "mpeg4", "XVID", "mp3"},
    {92, kIsoFormat, "isom", "mpeg4", "", "aac"},
    {93, kIsoFormat, "isom", "h264", "", "aac"},
    {94, kIsoFormat, "qt", "h264", "", "aac"},
    {95, "mpegts", "", "mpeg2video", "", "ac3"},
    {96, "mpeg", "", "mpeg2video", "", "ac3"},
    {97, "asf", "", "wmv2", "", "wmav2"},
    {99, "flv", "", "flv1", "", "mp3"},
    {100, "swf", "", "flv1", "", "mp3"},
    {102, "avi", "", "h264", "", "mp3"},
    {103, "avi", "", "mpeg4", "DIVX", "mp3"},
    {104, "avi", "", "mpeg4", "XVID", "mp3"},
    {105, "avi", "", "mpeg4", "", "mp3"},
    {106, "avi", "", "msmpeg4v3", "", "mp3"},
    {107, "avi", "", "mpeg1video", "", "mp3"},
    {108, "avi", "", "wmv2", "", "mp3"},
    {110, "mpeg", "", "mpeg1video", "", "mp2"},
    {111, "mpeg", "", "mpeg2video", "", "ac3"},
    {112, "mpeg", "", "mpeg1video", "", "mp2"},
    {113, "mpeg", "", "mpeg2video", "", "mp2"},
    {114, "mpeg", "", "mpeg2video", "", "ac3"},
    {115, "mpeg", "", "mpeg2video", "", "ac3"},
    {116, "mpegts", "", "mpeg2video", "", "ac3"},
    {118, kIsoFormat, "isom", "mpeg4", "", "aac"},
    {119, kIsoFormat, "isom", "mpeg4", "", "aac"},
    {120, kIsoFormat, "isom", "mpeg4", "", "aac"},
    {121, kIsoFormat, "isom", "h264", "", "aac"},
    {122, kIsoFormat, "isom", "h264", "", "aac"},
    {123, kIsoFormat, "isom", "h264", "", "aac"},
    {125, "matroska,webm", "", "h264", "", "aac"},
    // Matroska names MPEG-4 Part 2 by its own codec ID and keeps no four-character code.
    {126, "matroska,webm", "", "mpeg4", "", "mp3"},
    {127, "matroska,webm", "", "mpeg4", "", "mp3"},
    {128, "matroska,webm", "", "mpeg4", "", "mp3"},
    {129, "matroska,webm", "", "msmpeg4v3", "", "mp3"},
    {130, "matroska,webm", "", "mpeg2video", "", "mp3"},
    {131, "matroska,webm", "", "wmv2", "", "mp3"},
    {133, kIsoFormat, "isom", "hevc", "hvc1", "aac"},  // the tag players look for
    {134, "matroska,webm", "", "av1", "", "opus"},
    {135, "matroska,webm", "", "av1", "", "opus"},
    {136, "matroska,webm", "", "vp9", "", "opus"},
    {137, kIsoFormat, "isom", "h264", "", "aac"},
    {138, "ogg", "", "", "", "opus"},
    {139, "flac", "", "", "", "flac"},
    {140, kIsoFormat, "M4A", "", "", "alac"},
};
// clang-format on

/// The encoder's exit status and the end of what it wrote on stderr, the frame size asked for (""
/// for audio-only profiles) and what ffprobe found in the output.
struct Outcome {
  int status = -1;
  std::string errorTail;
  std::string size;
  MediaSummary media;
};

/// Converts the source as the program does for a profile chosen for the first time: the
/// selection routine reads the shipped record and gives the default picks, the job record is
/// filled from them and its argv is run.
Outcome convertAndProbe(const Promise& promise, const Toriginalinfo& source,
                        const TempFolder& outputs) {
  Outcome outcome;
  const ShippedProfile shipped = loadShippedProfile(promise.number);
  if (!shipped.loaded) return outcome;
  const CurrentProfile& profile = shipped.profile;
  intputrec base;
  base.exefile = stagedProgramFolder() + "register.dat";
  base.workdir = stagedProgramFolder();
  JobList list;
  list.append(JobRow{{"profile " + std::to_string(promise.number)}, true, false}, source,
              TimeWindow{2, 0, 2});
  const QualitySelection picks = selectionOf(shipped.boxes);
  const std::string folder = outputs.path().string() + "/";
  SystemFiles files;
  PredictingNamer namer(files);
  const JobRecordResult planned =
      planJob(JobPlanInputs{base, list, profile, picks, folder}, 0, namer);
  if (!planned) return outcome;
  if (!planned->sizeopt.empty()) outcome.size = planned->sizeopt.substr(4);
  const ProgramOutput run = runAndCapture(commandArgv(*planned));
  outcome.status = run.status;
  outcome.errorTail = run.err.substr(run.err.size() - std::min<size_t>(run.err.size(), 1000));
  outcome.media = summarizeMedia(planned->outfile);
  return outcome;
}

class EveryProfile : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    source_ = new TempFolder;
    makeClip(clip(), {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac", "-ac", "2"});
  }
  static void TearDownTestSuite() {
    delete source_;
    source_ = nullptr;
  }
  static std::string clip() { return source_->file("source clip.mp4"); }

  /// The clip as the intake records it.
  static Toriginalinfo probed() {
    Toriginalinfo info;
    info.filename = clip();
    info.resolution = "160x120";
    info.duration = "00:00:02";
    info.videobit = "400";
    info.audiobit = "128";
    return info;
  }

 private:
  static TempFolder* source_;
};

TempFolder* EveryProfile::source_ = nullptr;

TEST_F(EveryProfile, TableCoversTheWholeCatalogue) {
  ASSERT_EQ(std::size(kPromises), allProfiles().size());
  for (size_t i = 0; i < std::size(kPromises); ++i) {
    EXPECT_EQ(kPromises[i].number, allProfiles()[i].number);
  }
}

/// Encoders newer than some builds of the encoder have (the Windows build of 2018 has none of
/// them); the profiles that use them are tested on their own, under a label of their own.
constexpr std::string_view kNewestEncoders[] = {"libsvtav1"};

bool needsNewestEncoders(const Promise& promise) {
  const std::string& args = loadShippedProfile(promise.number).profile.encoderArgs;
  return std::ranges::any_of(kNewestEncoders, [&](std::string_view encoder) {
    return args.find(encoder) != std::string::npos;
  });
}

/// Converts the clip with every profile that `newest` says about its encoders, two at a time, one
/// per core, then checks each output on this thread.
void convertsToWhatTheNamesPromise(const TempFolder& outputs, const Toriginalinfo& source,
                                   bool newest) {
  std::vector<Promise> promises;
  std::ranges::copy_if(kPromises, std::back_inserter(promises), [&](const Promise& promise) {
    return needsNewestEncoders(promise) == newest;
  });
  ASSERT_FALSE(promises.empty());
  std::vector<Outcome> outcomes(promises.size());
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i = next++; i < outcomes.size(); i = next++) {
      outcomes[i] = convertAndProbe(promises[i], source, outputs);
    }
  };
  std::thread helper(worker);
  worker();
  helper.join();

  for (size_t i = 0; i < outcomes.size(); ++i) {
    const Promise& promise = promises[i];
    const Outcome& outcome = outcomes[i];
    const std::string extension = profileExtension(*displayNameOf(promise.number));
    SCOPED_TRACE("profile " + std::to_string(promise.number) + " " +
                 std::string(*displayNameOf(promise.number)));
    EXPECT_EQ(outcome.status, 0) << outcome.errorTail;
    const MediaSummary& media = outcome.media;
    EXPECT_EQ(media.format, promise.format);
    if (*promise.brand != '\0') {
      EXPECT_EQ(media.brand, promise.brand);
    }
    EXPECT_EQ(media.video.codec, promise.video);
    if (*promise.videoTag != '\0') {
      EXPECT_EQ(media.video.codecTag, promise.videoTag);
    }
    EXPECT_EQ(media.audio.codec, promise.audio);
    if (!outcome.size.empty()) {
      EXPECT_EQ(media.video.width + "x" + media.video.height, outcome.size);
    }
    if (extension == ".3gp" || extension == ".amr") {
      EXPECT_EQ(media.audio.channels, "1");
      EXPECT_EQ(media.audio.sampleRate, "8000");
    } else {
      EXPECT_EQ(media.audio.channels, "2");
    }
    if (media.audio.codec == "opus") {
      EXPECT_EQ(media.audio.sampleRate, "48000") << "Opus takes no other rate of the list";
    }
    // SWF files carry no duration; every other output holds the two seconds of the clip.
    if (media.duration != "N/A") {
      const double seconds = std::atof(media.duration.c_str());
      EXPECT_GT(seconds, 1.8) << media.duration;
      EXPECT_LT(seconds, 2.6) << media.duration;
    }
  }
}

TEST_F(EveryProfile, ConvertsToTheContainerAndCodecsItsNamePromises) {
  TempFolder outputs;
  convertsToWhatTheNamesPromise(outputs, probed(), false);
}

TEST_F(EveryProfile, NewestEncodersConvertToTheContainerAndCodecsTheirNamesPromise) {
  TempFolder outputs;
  convertsToWhatTheNamesPromise(outputs, probed(), true);
}

}  // namespace
