// Still images with the real encoder, taken from a window whose preview is playing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/window_fixture.h"

namespace {

/// A window with one probed 320x240 clip whose preview shows `shownTime`.
class SnapshotTest : public testing::Test, protected WindowFixture {
 protected:
  SnapshotTest() {
    makeClip(media.file("source.mp4"), {"-c:v", "mpeg4", "-q:v", "2"}, 5.0, true, false, "320x240");
    window = create();
    window->FormShow();
    window->selectProfile(1);  // frame size 320x240 picked
    window->addSources({media.file("source.mp4")});
    window->ed_outputChange(output());
    window->preview.active = true;
    window->preview.currentIndex = 0;
    prompter.shown.clear();
  }

  std::string output() const { return home.file("stills"); }
  void show(const char* time) {
    window->ui.update("play_time", [time](UiElement& element) { element.text = time; });
  }
  void retitle(const std::string& title) { window->lv.setCell(0, kColumnTitle, title); }
  /// Takes a still image and waits until the encoder has written it.
  void snap() {
    window->click("bt_images");
    while (window->runner().running()) {
      dispatcher.waitAndProcessEventsFor(std::chrono::seconds(10));
    }
  }
  /// The MD5 of the decoded pixels of an image, as ffmpeg computes it.
  std::string pixelsOf(const std::string& image) {
    const std::string sum = home.file("sum.txt");
    EXPECT_EQ(runProgram({VC_FFMPEG, "-v", "error", "-i", image, "-f", "md5", "-y", sum}), 0);
    std::ifstream file(sum);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  TempFolder media;
  std::unique_ptr<Tfm_main> window;
};

}  // namespace

TEST_F(SnapshotTest, TheImageIsTheFrameAtTheShownTimeInAFolderMadeForIt) {
  ASSERT_EQ(window->lv.count(), 1);
  show("00:00:02");
  snap();
  const std::string image = output() + "/source.bmp";
  ASSERT_TRUE(std::filesystem::exists(image));
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(ffprobeValue(image, "stream=width"), "320");
  EXPECT_EQ(ffprobeValue(image, "stream=codec_name"), "bmp");
  const std::string reference = home.file("reference.bmp");
  ASSERT_EQ(runProgram({VC_FFMPEG, "-v", "error", "-i", media.file("source.mp4"), "-ss", "00:00:02",
                        "-frames:v", "1", "-s", "320x240", "-f", "image2", "-update", "1", "-y",
                        reference}),
            0);
  EXPECT_EQ(pixelsOf(image), pixelsOf(reference));
  const std::string other = home.file("other.bmp");
  ASSERT_EQ(runProgram({VC_FFMPEG, "-v", "error", "-i", media.file("source.mp4"), "-ss", "00:00:04",
                        "-frames:v", "1", "-f", "image2", "-update", "1", "-y", other}),
            0);
  EXPECT_NE(pixelsOf(image), pixelsOf(other));  // the time matters
  // The end of the run starts no job and leaves the row as it was.
  EXPECT_EQ(window->lv.cell(0, kColumnStatus), "Status");
  EXPECT_FALSE(window->batch.converting);
}

TEST_F(SnapshotTest, NamesFollowTheTitleAsConvertedFilesDo) {
  show("00:00:01");
  struct Case {
    const char* title;
    const char* image;
  } cases[] = {
      {"clip", "clip.bmp"},     {"clip", "clip_1.bmp"}, {"clip", "clip_2.bmp"},
      {"  a.b", "a.b.bmp"},     {"a.b", "a.b_1.bmp"},   {"100%", "100%.bmp"},
      {"take%d", "take%d.bmp"}, {"-dash", "-dash.bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    retitle(c.title);
    snap();
    EXPECT_GT(std::filesystem::file_size(output() + "/" + c.image), 0u);
  }
  EXPECT_FALSE(std::filesystem::exists(output() + "/take1.bmp"));
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(SnapshotTest, ATimePastTheEndLeavesNoFileBehind) {
  show("00:09:00");
  snap();
  EXPECT_TRUE(std::filesystem::is_empty(output()));
}

TEST_F(SnapshotTest, ASnapshotAndAConversionNeverShareTheEncoder) {
  show("00:00:01");
  window->batch.converting = true;
  window->click("bt_images");
  window->batch.converting = false;
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, window->texts().text(26));
  EXPECT_FALSE(window->runner().running());

  window->click("bt_images");
  ASSERT_TRUE(window->runner().running());
  window->preview.active = false;  // else the start is refused for the preview
  window->bt_startClick();
  EXPECT_FALSE(window->batch.converting);
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[1].kind, "warning");
  while (window->runner().running()) dispatcher.waitAndProcessEventsFor(std::chrono::seconds(10));
}

TEST_F(SnapshotTest, AStartRightAfterAStopIsNotTakenForASnapshotStillRunning) {
  window->preview.active = false;
  window->bt_startClick();
  ASSERT_TRUE(window->batch.converting);
  window->Bt_ConvertstopClick();
  ASSERT_TRUE(window->runner().running());  // the stopped encoder's end is still on its way
  window->bt_startClick();
  EXPECT_TRUE(window->batch.converting);
  EXPECT_TRUE(prompter.shown.empty());
  window->Bt_ConvertstopClick();
  while (window->runner().running()) dispatcher.waitAndProcessEventsFor(std::chrono::seconds(10));
}
