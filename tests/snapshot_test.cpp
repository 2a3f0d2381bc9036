// Still images with the real encoder, taken from a window whose preview is playing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "shell/command_handlers.h"
#include "tests/support/fake_preview_engine.h"
#include "tests/support/media_summary.h"
#include "tests/support/window_fixture.h"

namespace {

/// A window with one probed clip whose pictures tell their time, playing in the preview, whose
/// library reports the positions a test gives.
class SnapshotTest : public testing::Test, protected RealWindowFixture {
 protected:
  SnapshotTest() : RealWindowFixture(&engine) {
    makeCountingClip(media.file("source.mp4"), 5.0);
    window = create();
    window->FormShow();
    window->selectProfile(1);  // frame size 320x240 picked
    window->addSources({media.file("source.mp4")});
    window->ed_outputChange(output());
    window->lv.selectOnly(0);
    window->lvClick();
    runPreview(*window, &PreviewController::play);
    engine.awaitPlay();
    prompter.shown.clear();
  }
  ~SnapshotTest() override { engine.finish(); }

  std::string output() const { return home.file("stills"); }
  /// The library reports the picture at `seconds` as the one on the panel.
  void show(double seconds) { engine.report(seconds); }
  void retitle(const std::string& title) { window->lv.setCell(0, kColumnTitle, title); }
  /// Takes a still image and waits until the encoder has written it.
  void snap() {
    window->click("bt_images");
    while (window->session().encoderActive()) {
      dispatcher.waitAndProcessEventsFor(std::chrono::seconds(10));
    }
  }

  FakePreviewEngine engine;
  TempFolder media;
  std::unique_ptr<Tfm_main> window;
};

}  // namespace

TEST_F(SnapshotTest, TheImageIsThePictureShownInAFolderMadeForIt) {
  ASSERT_EQ(window->lv.count(), 1);
  // The time text runs a second behind the picture while playing; the image does not.
  window->player().tick();
  show(1.0);
  window->player().tick();
  show(2.3);
  window->player().tick();
  ASSERT_EQ(window->ui.find("play_time")->text, "00:00:01");
  snap();
  const std::string image = output() + "/source.bmp";
  ASSERT_TRUE(std::filesystem::exists(image));
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(window->job.startopt, " -ss 2.300");
  EXPECT_EQ(mediaValue(image, "stream=width"), "320");
  EXPECT_EQ(mediaValue(image, "stream=codec_name"), "bmp");
  EXPECT_DOUBLE_EQ(countedTime(centrePixelOf(image)), 2.3);

  // Paused between two pictures, the library reports the one on the panel.
  window->Skin1Click("pause");
  show(4.4);
  snap();
  EXPECT_EQ(window->job.startopt, " -ss 4.400");
  EXPECT_DOUBLE_EQ(countedTime(centrePixelOf(output() + "/source_1.bmp")), 4.4);
  // The end of the run starts no job and leaves the row as the preview has it.
  EXPECT_EQ(window->lv.cell(0, kColumnStatus), "Pause");
  EXPECT_FALSE(window->batch.converting);
}

TEST_F(SnapshotTest, NamesFollowTheTitleAsConvertedFilesDo) {
  show(1.0);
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
  show(540.0);
  snap();
  EXPECT_TRUE(std::filesystem::is_empty(output()));
}

TEST_F(SnapshotTest, ASnapshotAndAConversionNeverShareTheEncoder) {
  show(1.0);
  window->batch.converting = true;
  window->click("bt_images");
  window->batch.converting = false;
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, window->texts().text(26));
  EXPECT_FALSE(window->session().encoderActive());

  window->click("bt_images");
  ASSERT_TRUE(window->session().encoderActive());
  runPreview(*window, &PreviewController::stop);  // a conversion starts only without a preview
  startBatch(*window, {});
  EXPECT_FALSE(window->batch.converting);
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[1].kind, "warning");
  while (window->session().encoderActive())
    dispatcher.waitAndProcessEventsFor(std::chrono::seconds(10));
}

TEST_F(SnapshotTest, AStartRightAfterAStopIsNotTakenForASnapshotStillRunning) {
  runPreview(*window, &PreviewController::stop);
  startBatch(*window, {});
  ASSERT_TRUE(window->batch.converting);
  stopBatch(*window, {});
  ASSERT_TRUE(window->session().encoderActive());  // the stopped encoder's end is still on its way
  startBatch(*window, {});
  EXPECT_TRUE(window->batch.converting);
  EXPECT_TRUE(prompter.shown.empty());
  stopBatch(*window, {});
  while (window->session().encoderActive())
    dispatcher.waitAndProcessEventsFor(std::chrono::seconds(10));
}
