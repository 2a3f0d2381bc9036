// The preview player through its C interface, as the window uses it: the staged shared
// library playing clips made by the encoder, on SDL's silent sound device.

#include "preview/library/preview_api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "preview/library/tests/observers.h"
#include "preview/library/tests/test_clips.h"
#include "tests/support/test_env.h"

namespace {

// The panel size that most tests use. The letterbox rows set their own. kBlack is the colour of
// the bars as delivered: opaque black in 0xffRRGGBB.
constexpr int kPanelWidth = 276;
constexpr int kPanelHeight = 156;
constexpr uint32_t kBlack = 0xff000000;

/// Each test starts a preview into a recording panel and ends it.
class PreviewTest : public ::testing::Test {
 protected:
  // Each test starts a new preview, which also forgets Seek, Pause and Stop requests left by the
  // test before, and clears the shared position log, so every report belongs to this test.
  void SetUp() override {
    PositionLog::clear();
    InitPreviewWindow(panel.handle(), kPanelWidth, kPanelHeight);
    SetEventFuntion(&PositionLog::record);
  }
  void TearDown() override {
    // The panel is released in TearDown, which runs before the fixture's RecordingPanel is
    // destroyed, so the library is not left holding a destroyed panel. Clearing the callback then
    // ends reports into the log.
    DestroyPreviewWindow();
    SetEventFuntion(nullptr);
  }

  /// Waits until neither a new picture nor a new position has come for a tenth of a second
  /// (the playback is halted, and a pause's position has settled on the picture shown).
  void waitForStillPicture() {
    // Each poll sleeps 100 ms and compares against the poll before it, so still means a whole
    // tenth of a second with no new frame and no new position. It has up to 3 s to happen.
    size_t seen = panel.frameCount();
    double position = PositionLog::latest();
    EXPECT_TRUE(waitUntil(
        [&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          const size_t now = panel.frameCount();
          const double latest = PositionLog::latest();
          const bool still = now == seen && latest == position;
          seen = now;
          position = latest;
          return still;
        },
        3.0));
  }

  RecordingPanel panel;
};

// Converts a row's name into the test-name suffix that each instantiation's name generator
// returns.
std::string named(const char* name) {
  return name;
}

/// Every table row shows as its name, in test listings too.
template <typename Row>
requires requires(const Row& row) {
  row.name;
}
// Constrained to rows with a name member, this overload sits in the rows' own namespace, where
// gtest finds it by argument lookup and prints each parameter by its name.
void PrintTo(const Row& row, std::ostream* out) {
  *out << row.name;
}

// --- Playing to the end --------------------------------------------------------------------

struct KindCase {
  const char* name;
  Clip clip;
  bool hasPicture;
};

class PlaysToTheEnd : public PreviewTest, public ::testing::WithParamInterface<KindCase> {};

// The whole clip plays on this thread. Reports must start below 0.5 s, reach within 0.5 s of the
// clip's length, and never step back by more than 0.05 s. They must also advance at about
// wall-clock speed: 9.5 s of clip over 10 s of report times gives 0.95, inside 1 ± 0.3.
TEST_P(PlaysToTheEnd, InRealTimeAndReturnsByItself) {
  const KindCase& kind = GetParam();
  const std::string path = clipPath(kind.clip);
  const double seconds = clipSeconds(kind.clip);

  // Returning at all is the point; how long after the clip's end is the benchmark's figure.
  Play(path.c_str());

  const std::vector<PositionReport> reports = PositionLog::reports();
  ASSERT_GE(reports.size(), 10u);
  EXPECT_LT(reports.front().seconds, 0.5);
  EXPECT_GE(reports.back().seconds, seconds - 0.5);
  for (size_t i = 1; i < reports.size(); ++i) {
    EXPECT_GE(reports[i].seconds, reports[i - 1].seconds - 0.05) << "report " << i;
  }
  const double speed =
      (reports.back().seconds - reports.front().seconds) / (reports.back().at - reports.front().at);
  EXPECT_NEAR(speed, 1.0, 0.3) << "not played in real time";

  ASSERT_GE(panel.frameCount(), 1u);
  const RecordingPanel::Frame last = panel.lastFrame();
  EXPECT_EQ(last.width, kPanelWidth);
  EXPECT_EQ(last.height, kPanelHeight);
  // Four bytes a pixel with no row padding: 276 * 4 = 1104.
  EXPECT_EQ(last.stride, kPanelWidth * 4);
  if (kind.hasPicture) {
    EXPECT_GE(panel.frameCount(), 10u);
  } else {
    // A clip without pictures must leave every pixel of the last frame opaque black.
    for (uint32_t pixel : last.pixels) ASSERT_EQ(pixel, kBlack);
  }
}

INSTANTIATE_TEST_SUITE_P(Clips, PlaysToTheEnd,
                         ::testing::Values(KindCase{"H264AacMp4", Clip::h264AacMp4, true},
                                           KindCase{"Mpeg4Mp3Avi", Clip::mpeg4Mp3Avi, true},
                                           KindCase{"VideoOnly", Clip::videoOnly, true},
                                           KindCase{"AudioOnlyOnBlack", Clip::audioOnly, false}),
                         [](const auto& info) { return named(info.param.name); });

TEST_F(PreviewTest, PicturesBeforeTheSoundBeginsPlayInTime) {
  const std::string path = clipPath(Clip::lateSound);
  const double started = nowSeconds();
  Play(path.c_str());
  // Play blocks for at least 80% of the clip's length.
  EXPECT_GT(nowSeconds() - started, 0.8 * clipSeconds(Clip::lateSound));
  // The first second, red, takes a second: the sound beginning at 1 s does not set the clock
  // there at once.
  const std::vector<PositionReport> reports = PositionLog::reports();
  const auto soundBegins = std::find_if(reports.begin(), reports.end(),
                                        [](const PositionReport& r) { return r.seconds >= 1.0; });
  ASSERT_NE(soundBegins, reports.end());
  // The sound starts at 1 s, yet the first report at or past 1 s must come more than 0.7 s after
  // the first report, and at least 15 red centres show the first second's pictures were drawn.
  EXPECT_GT(soundBegins->at - reports.front().at, 0.7);
  const std::vector<Hue> hues = panel.centreHues();
  EXPECT_GE(std::count(hues.begin(), hues.end(), Hue::red), 15);
}

// --- The picture in the panel --------------------------------------------------------------

struct LetterboxCase {
  const char* name;
  Clip clip;
  int panelWidth;
  int panelHeight;
  int x, y, width, height;  // where the picture must land
};

class FillsThePanel : public PreviewTest, public ::testing::WithParamInterface<LetterboxCase> {};

TEST_P(FillsThePanel, WithThePictureCentredAndBlackAround) {
  const LetterboxCase& shape = GetParam();
  // InitPreviewWindow again replaces the fixture's panel size with this row's.
  InitPreviewWindow(panel.handle(), shape.panelWidth, shape.panelHeight);
  {
    // The inner scope ends the BackgroundPlay, stopping and joining it, before the last frame is
    // inspected, so no new frame lands during the pixel check.
    BackgroundPlay play(clipPath(shape.clip));
    ASSERT_TRUE(waitUntil([&] { return panel.frameCount() >= 3; }, 5.0));
  }
  const RecordingPanel::Frame frame = panel.lastFrame();
  ASSERT_EQ(frame.width, shape.panelWidth);
  ASSERT_EQ(frame.height, shape.panelHeight);
  ASSERT_EQ(frame.stride, shape.panelWidth * 4);
  int wrong = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const uint32_t pixel = frame.pixels[static_cast<size_t>(y) * frame.width + x];
      const bool inside =
          x >= shape.x && x < shape.x + shape.width && y >= shape.y && y < shape.y + shape.height;
      // Inside the expected rectangle a pixel must be red with an opaque top byte; outside it,
      // exactly kBlack. Only the first five wrong pixels are reported, and the count covers the
      // rest.
      const bool right =
          inside ? hueOf(pixel) == Hue::red && (pixel >> 24) == 0xff : pixel == kBlack;
      if (!right && wrong++ < 5) ADD_FAILURE() << "pixel " << x << "," << y << " " << pixel;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// By its SameShape row redThenBlue is 4:3. In 200x200 that gives 200x150 at y 25. In 300x100,
// 100*4/3 = 133.3 gives 133, at x = 167/2 = 83. wideRedPixels lands as 200x75 at y 62, so its wide
// pixels set the shape, not its stored size alone.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FillsThePanel,
    ::testing::Values(
        LetterboxCase{"SameShape", Clip::redThenBlue, 160, 120, 0, 0, 160, 120},
        LetterboxCase{"BarsAboveAndBelow", Clip::redThenBlue, 200, 200, 0, 25, 200, 150},
        LetterboxCase{"BarsLeftAndRight", Clip::redThenBlue, 300, 100, 83, 0, 133, 100},
        LetterboxCase{"WidePixelsKeepTheirShape", Clip::wideRedPixels, 200, 200, 0, 62, 200, 75}),
    [](const auto& info) { return named(info.param.name); });

// --- Seeking -------------------------------------------------------------------------------

struct SeekCase {
  const char* name;
  int from;  // where playing starts, by a Seek before Play
  int to;
  Hue before;
  Hue after;
};

class SeekWhilePlaying : public PreviewTest, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(SeekWhilePlaying, ContinuesFromThatSecondWithNothingOlder) {
  const SeekCase& seek = GetParam();
  // A Seek before Play sets where Play starts, so every report, the first included, is at or after
  // `from`.
  Seek(seek.from);
  BackgroundPlay play(clipPath(Clip::redThenBlue));
  ASSERT_TRUE(waitUntil([&] { return PositionLog::latest() >= seek.from + 0.3; }, 5.0));
  const size_t beforeSeek = panel.frameCount();
  EXPECT_GE(PositionLog::reports().front().seconds, seek.from) << "Play starts at the Seek";

  Seek(seek.to);
  ASSERT_TRUE(waitUntil(
      [&] {
        const double latest = PositionLog::latest();
        return latest >= seek.to && latest < seek.to + 1;
      },
      5.0));
  // Reports from here on come after the first one inside [to, to+1), and they must all stay within
  // [to, to+2).
  const size_t arrived = PositionLog::reports().size();
  ASSERT_TRUE(waitUntil([&] { return PositionLog::latest() >= seek.to + 0.5; }, 5.0));
  Stop();
  ASSERT_TRUE(play.waitForReturn(2.0));

  const std::vector<Hue> hues = panel.centreHues();
  ASSERT_GT(beforeSeek, 0u);
  for (size_t i = 0; i < beforeSeek; ++i) ASSERT_EQ(hues[i], seek.before) << "frame " << i;
  // A picture or two may have been on its way to the panel when Seek was called; after the
  // first picture of the new position, nothing from before it.
  size_t first = beforeSeek;
  while (first < hues.size() && hues[first] != seek.after) ++first;
  ASSERT_LT(first, hues.size()) << "no picture of the new position";
  EXPECT_LE(first - beforeSeek, 2u);
  for (size_t i = first; i < hues.size(); ++i) EXPECT_EQ(hues[i], seek.after) << "frame " << i;
  const std::vector<PositionReport> reports = PositionLog::reports();
  for (size_t i = arrived; i < reports.size(); ++i) {
    EXPECT_GE(reports[i].seconds, seek.to);
    EXPECT_LT(reports[i].seconds, seek.to + 2);
  }
}

// The clip is red for 3 s, then blue. Forward starts at 0 in red and jumps to 4 in blue; Backward
// starts at 4 in blue and jumps to 1 in red.
INSTANTIATE_TEST_SUITE_P(Directions, SeekWhilePlaying,
                         ::testing::Values(SeekCase{"Forward", 0, 4, Hue::red, Hue::blue},
                                           SeekCase{"Backward", 4, 1, Hue::blue, Hue::red}),
                         [](const auto& info) { return named(info.param.name); });

struct PausedSeekCase {
  const char* name;
  int to;
  size_t mostPictures;  // shown while paused: the key picture before the target, if any, and
                        // the target's own
};

class SeekWhilePaused : public PreviewTest, public ::testing::WithParamInterface<PausedSeekCase> {};

TEST_P(SeekWhilePaused, ShowsTheNewPositionAtOnceAndOnlyIt) {
  const PausedSeekCase& seek = GetParam();
  BackgroundPlay play(clipPath(Clip::redThenBlue));
  ASSERT_TRUE(waitUntil([&] { return panel.frameCount() >= 3; }, 5.0));
  // Pausing and waiting for a still picture first makes every frame counted before the Seek one
  // from before it.
  Pause();
  waitForStillPicture();
  const size_t beforeSeek = panel.frameCount();

  Seek(seek.to);
  // At least three frames were already recorded, so back() always has an element to read.
  ASSERT_TRUE(waitUntil([&] { return panel.centreHues().back() == Hue::blue; }, 5.0))
      << "the target's own picture, while paused";
  ASSERT_TRUE(waitUntil([&] { return PositionLog::latest() >= seek.to; }, 5.0));
  waitForStillPicture();
  EXPECT_GT(panel.frameCount(), beforeSeek);
  // OnAKeyFrame allows one new picture, the target's own. BetweenKeyFrames allows two: the red key
  // picture at 2 s, then the blue one at 3 s.
  EXPECT_LE(panel.frameCount(), beforeSeek + seek.mostPictures);
  EXPECT_LT(PositionLog::latest(), seek.to + 0.1) << "the position stands while paused";
  const size_t paused = panel.frameCount();

  Pause();
  ASSERT_TRUE(waitUntil([&] { return PositionLog::latest() >= seek.to + 0.4; }, 5.0));
  const std::vector<Hue> hues = panel.centreHues();
  // Every frame before the last one shown while paused is red. That covers the pictures from
  // before the seek and, for a target of 3 s, the key picture at 2 s. From that last paused frame
  // on, every frame is blue.
  for (size_t i = 0; i < paused - 1; ++i) EXPECT_EQ(hues[i], Hue::red) << "frame " << i;
  for (size_t i = paused - 1; i < hues.size(); ++i) EXPECT_EQ(hues[i], Hue::blue) << "frame " << i;
}

// The clip is red for 3 s, then blue, with key frames at 0, 2 and 4 s.
INSTANTIATE_TEST_SUITE_P(Targets, SeekWhilePaused,
                         ::testing::Values(PausedSeekCase{"OnAKeyFrame", 4, 1},
                                           PausedSeekCase{"BetweenKeyFrames", 3, 2}),
                         [](const auto& info) { return named(info.param.name); });

TEST_F(PreviewTest, SeekPastTheEndEndsPlay) {
  BackgroundPlay play(clipPath(Clip::redThenBlue));
  ASSERT_TRUE(waitUntil([&] { return panel.frameCount() >= 3; }, 5.0));
  const size_t beforeSeek = panel.frameCount();
  // 60 s is past the end of the clip, so Play must return within 3 s, with at most two pictures
  // that were already on their way reaching the panel.
  Seek(60);
  EXPECT_TRUE(play.waitForReturn(3.0));
  EXPECT_LE(panel.frameCount(), beforeSeek + 2) << "no picture from before the seek goes on";
}

// --- Pausing -------------------------------------------------------------------------------

TEST_F(PreviewTest, PauseHoldsPositionAndPictureUntilTheNextPause) {
  BackgroundPlay play(clipPath(Clip::redThenBlue));
  ASSERT_TRUE(waitUntil([&] { return PositionLog::latest() >= 0.5; }, 5.0));
  Pause();
  waitForStillPicture();
  const double held = PositionLog::latest();
  const size_t frames = panel.frameCount();
  const int pumps = panel.pumpCount();

  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_EQ(PositionLog::latest(), held);
  EXPECT_EQ(panel.frameCount(), frames);
  // Pumps must go on during the 400 ms pause, with neither the picture nor the position changing,
  // because Play keeps running and keeps dispatching the caller's events.
  EXPECT_GT(panel.pumpCount(), pumps) << "the caller's events still flow while paused";

  Pause();
  EXPECT_TRUE(waitUntil([&] { return PositionLog::latest() >= held + 0.3; }, 5.0));
  EXPECT_GT(panel.frameCount(), frames);
}

TEST_F(PreviewTest, WhilePausedThePositionIsTheTimeOfThePictureShown) {
  // The sound's clock runs on between two pictures: a pause lands between them, and the
  // position then reported is that of the picture on the panel, not the clock's.
  BackgroundPlay play(clipPath(Clip::counting));
  // The three pauses are each resumed before the next. Each one checks that the position reported
  // while paused equals the time drawn into the picture on the panel, read back by countedTime
  // from its centre pixel.
  for (const double pauseAfter : {0.75, 1.55, 2.35}) {
    SCOPED_TRACE(pauseAfter);
    ASSERT_TRUE(waitUntil([&] { return PositionLog::latest() >= pauseAfter; }, 5.0));
    Pause();
    waitForStillPicture();
    const RecordingPanel::Frame shown = panel.lastFrame();
    const uint32_t centre =
        shown.pixels[static_cast<size_t>(shown.height / 2) * shown.width + shown.width / 2];
    EXPECT_DOUBLE_EQ(PositionLog::latest(), countedTime(centre));
    Pause();
  }
}

// --- Stopping ------------------------------------------------------------------------------

struct StopCase {
  const char* name;
  void (*bringAbout)(RecordingPanel& panel);
};

class StopEndsPlay : public PreviewTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopEndsPlay, BeforeTheClipEnds) {
  BackgroundPlay play(clipPath(Clip::redThenBlue));
  // bringAbout puts the playback into the row's state before Stop. Play must then return more than
  // a second short of the clip's end.
  GetParam().bringAbout(panel);
  Stop();
  // How soon it returns is the benchmark's figure.
  ASSERT_TRUE(play.waitForReturn(60.0));
  EXPECT_LT(PositionLog::latest(), clipSeconds(Clip::redThenBlue) - 1) << "played to its end";
}

// Stop follows at once, without waiting for any picture.
void whileOpening(RecordingPanel&) {}
void whilePlaying(RecordingPanel& panel) {
  ASSERT_TRUE(waitUntil([&] { return panel.frameCount() >= 3; }, 5.0));
}
void whilePaused(RecordingPanel& panel) {
  whilePlaying(panel);
  Pause();
  // Gives the pause 100 ms before Stop is called.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
}
void rightAfterASeek(RecordingPanel& panel) {
  whilePlaying(panel);
  // Stop follows the Seek at once, while the move to 4 s is still under way.
  Seek(4);
}

INSTANTIATE_TEST_SUITE_P(States, StopEndsPlay,
                         ::testing::Values(StopCase{"WhileOpening", whileOpening},
                                           StopCase{"WhilePlaying", whilePlaying},
                                           StopCase{"WhilePaused", whilePaused},
                                           StopCase{"RightAfterASeek", rightAfterASeek}),
                         [](const auto& info) { return named(info.param.name); });

TEST_F(PreviewTest, StopBeforePlayEndsThatPlayAtOnceUnlessANewPreviewBegins) {
  const std::string path = clipPath(Clip::h264AacMp4);
  // This Stop is kept, so the Play below returns without pumping, drawing or reporting.
  Stop();
  Play(path.c_str());
  EXPECT_EQ(panel.frameCount(), 0u);
  EXPECT_EQ(panel.pumpCount(), 0) << "returned without playing";
  EXPECT_TRUE(PositionLog::reports().empty());

  Stop();
  // The second Stop has no Play to end, and InitPreviewWindow forgets it, so the Play that follows
  // runs and draws.
  InitPreviewWindow(panel.handle(), kPanelWidth, kPanelHeight);
  BackgroundPlay play(path);
  EXPECT_TRUE(waitUntil([&] { return panel.frameCount() >= 3; }, 5.0));
}

// --- Files that do not play ----------------------------------------------------------------

struct UnplayableCase {
  const char* name;
  std::string (*path)();
};

class Unplayable : public PreviewTest, public ::testing::WithParamInterface<UnplayableCase> {};

TEST_P(Unplayable, PlayReturnsAtOnce) {
  const std::string path = GetParam().path();
  Play(path.c_str());
  EXPECT_EQ(panel.frameCount(), 0u);
  EXPECT_EQ(panel.pumpCount(), 0) << "returned without playing";
  EXPECT_TRUE(PositionLog::reports().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, Unplayable,
    ::testing::Values(UnplayableCase{"Missing",
                                     [] { return std::string("/nonexistent/clip.mp4"); }},
                      UnplayableCase{"EmptyPath", [] { return std::string(); }},
                      UnplayableCase{"RandomBytes", [] { return clipPath(Clip::randomBytes); }},
                      UnplayableCase{"TruncatedMp4", [] { return clipPath(Clip::truncatedMp4); }}),
    [](const auto& info) { return named(info.param.name); });

// --- The calling thread and the panel ------------------------------------------------------

TEST_F(PreviewTest, PlayOnTheCallingThreadPumpsItAndCallsBackOnIt) {
  const std::string other = clipPath(Clip::videoOnly);
  bool nestedPlayed = false;
  std::optional<size_t> framesDuringNestedPlay;
  std::optional<size_t> reportsDuringNestedPlay;
  double stoppedAt = -1;
  // The hook runs on this thread, inside Play's pumping. The first pump tries a nested Play, which
  // must return without frames or reports, and the first pump after position 1.0 calls Stop.
  panel.onPump = [&] {
    if (!nestedPlayed) {
      // A second preview while one plays is refused: it returns without a picture or position.
      nestedPlayed = true;
      const size_t frames = panel.frameCount();
      const size_t reports = PositionLog::reports().size();
      Play(other.c_str());
      framesDuringNestedPlay = panel.frameCount() - frames;
      reportsDuringNestedPlay = PositionLog::reports().size() - reports;
    }
    if (stoppedAt < 0 && PositionLog::latest() >= 1.0) {
      stoppedAt = PositionLog::latest();
      Stop();
    }
  };
  const std::string path = clipPath(Clip::redThenBlue);
  Play(path.c_str());
  // A Stop from inside the pump ends Play before another position is reported, so the last report
  // is the one seen when Stop was called.
  EXPECT_EQ(PositionLog::latest(), stoppedAt) << "Stop from inside the pump ends Play at once";

  EXPECT_EQ(framesDuringNestedPlay, 0u);
  EXPECT_EQ(reportsDuringNestedPlay, 0u);
  EXPECT_GE(panel.pumpCount(), 30);
  EXPECT_GE(panel.frameCount(), 10u);
  // Every frame, pump and position report ran on the thread that called Play.
  for (const std::thread::id thread : panel.callbackThreads()) {
    ASSERT_EQ(thread, std::this_thread::get_id());
  }
  for (const PositionReport& report : PositionLog::reports()) {
    ASSERT_EQ(report.thread, std::this_thread::get_id());
  }
}

TEST_F(PreviewTest, NullHandlePlaysSoundAndPositionsWithoutDrawing) {
  // With a null handle the panel is never called, yet positions are still reported to within 0.5 s
  // of the clip's end.
  InitPreviewWindow(nullptr, kPanelWidth, kPanelHeight);
  const std::string path = clipPath(Clip::h264AacMp4);
  Play(path.c_str());
  EXPECT_EQ(panel.frameCount(), 0u);
  EXPECT_EQ(panel.pumpCount(), 0);
  ASSERT_FALSE(PositionLog::reports().empty());
  EXPECT_GE(PositionLog::latest(), clipSeconds(Clip::h264AacMp4) - 0.5);
}

struct DestroyCase {
  const char* name;
  bool fromFrameCallback;
};

class DestroyPanel : public PreviewTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyPanel, IsNeverCalledAgainAndRepeatingIsHarmless) {
  constexpr size_t kFramesFirst = 3;
  // With fromFrameCallback, DestroyPreviewWindow runs inside the third frame callback, so exactly
  // three frames are recorded. Otherwise it runs from this thread after at least three.
  if (GetParam().fromFrameCallback) {
    panel.onFrame = [](size_t count) {
      if (count == kFramesFirst) DestroyPreviewWindow();
    };
  }
  BackgroundPlay play(clipPath(Clip::redThenBlue));
  ASSERT_TRUE(waitUntil([&] { return panel.frameCount() >= kFramesFirst; }, 5.0));
  if (!GetParam().fromFrameCallback) DestroyPreviewWindow();
  // Waits for a first report, so that `position` is a real position before checking that the
  // playback goes on.
  ASSERT_TRUE(waitUntil([&] { return PositionLog::latest() >= 0; }, 5.0));
  const size_t frames = panel.frameCount();
  const int pumps = panel.pumpCount();
  const double position = PositionLog::latest();

  ASSERT_TRUE(waitUntil([&] { return PositionLog::latest() >= position + 0.5; }, 5.0))
      << "the playback goes on without its panel";
  // A second DestroyPreviewWindow, with the panel already released, must change nothing.
  DestroyPreviewWindow();
  EXPECT_EQ(panel.frameCount(), frames);
  EXPECT_EQ(panel.pumpCount(), pumps);
  if (GetParam().fromFrameCallback) {
    EXPECT_EQ(frames, kFramesFirst);
  }
}

INSTANTIATE_TEST_SUITE_P(Callers, DestroyPanel,
                         ::testing::Values(DestroyCase{"FromAnotherThread", false},
                                           DestroyCase{"FromTheFrameCallback", true}),
                         [](const auto& info) { return named(info.param.name); });

}  // namespace
