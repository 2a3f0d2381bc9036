#include "shell/trim_window.h"

#include <gtest/gtest.h>

#include "conversion/job_plan.h"
#include "conversion/output_name.h"
#include "shell/properties_window.h"
#include "tests/support/fake_preview_engine.h"
#include "tests/support/window_fixture.h"

namespace {

/// A main window with three jobs of 100 seconds and a preview engine that plays nothing.
class TrimWindowTest : public testing::Test, protected WindowFixture {
 protected:
  // The fixture is given the fake engine, so the window it creates plays through it.
  TrimWindowTest() : WindowFixture(&engine) {
    window = create();
    window->FormShow();
    window->selectProfile(104);
    for (const char* title : {"first", "second", "third"}) {
      JobRow row;
      row.cells = {title, "320x240", "00:01:40", "", "Status"};
      row.checked = true;
      Toriginalinfo info;
      info.filename = std::string("/media/") + title + ".mp4";
      info.resolution = "320x240";
      info.duration = "00:01:40";
      info.videobit = "800";
      info.audiobit = "128";
      // Each job is 100 seconds long, with a kept part from 0 to 100.
      window->lv.append(row, info, TimeWindow{100, 0, 100});
    }
    // Prompts raised during setup are cleared so that each test counts only its own.
    prompter.shown.clear();
  }
  ~TrimWindowTest() override { engine.finish(); }

  Tfm_dvdcutter& trim() { return window->trimWindow(); }
  std::string shown(const char* element) { return window->cutterUi.find(element)->text; }
  void showTime(const char* text) {
    window->cutterUi.update("cut_play_time", [text](UiElement& time) { time.text = text; });
  }
  // Takes every recorded call, so a later check sees only calls made after this one, and returns
  // just the Seek calls.
  std::vector<std::string> seeks() {
    std::vector<std::string> found;
    for (const std::string& call : engine.takeCalls()) {
      if (call.starts_with("Seek")) found.push_back(call);
    }
    return found;
  }

  FakePreviewEngine engine;
  std::unique_ptr<Tfm_main> window;
};

}  // namespace

TEST_F(TrimWindowTest, OpeningIsRefusedDuringAPreviewOrAConversion) {
  std::vector<ViewRequest::Kind> requests;
  // Captures view requests to show that a refused click asks for no window.
  window->viewRequests.add([&](const ViewRequest& request) { requests.push_back(request.kind); });
  window->batch.converting = true;
  window->click("bt_cut");
  window->batch.converting = false;
  window->preview.active = true;
  window->click("bt_cut");
  window->preview.active = false;
  ASSERT_EQ(prompter.shown.size(), 2u);
  // Text 26 is the one shown while converting and 27 the one shown while previewing, in the order
  // of the two refused clicks.
  EXPECT_EQ(prompter.shown[0].text, window->texts().text(26));
  EXPECT_EQ(prompter.shown[1].text, window->texts().text(27));
  EXPECT_TRUE(requests.empty());
  window->click("bt_cut");
  EXPECT_EQ(requests, std::vector<ViewRequest::Kind>{ViewRequest::Kind::OpenTrimWindow});
}

TEST_F(TrimWindowTest, ShowingListsEveryJobAndSelectsTheFirstSelectedInTheMainList) {
  // Ends of 70 and 50 let rows 1 and 2 be told apart by their shown end time.
  window->lv.setTrimEnd(1, 70);
  window->lv.setTrimEnd(2, 50);
  struct Case {
    std::vector<int> selectedInMainList;
    int shown;
    const char* end;
  } cases[] = {
      {{}, 0, "00:01:40"},  // none selected: the first row
      {{2}, 2, "00:00:50"},
      {{1, 2}, 1, "00:01:10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // Each case clears the main-list selection and then sets its own, so FormShow starts fresh
    // every time.
    for (int row = 0; row < 3; ++row) window->lv.setSelected(row, false);
    for (int row : c.selectedInMainList) window->lv.setSelected(row, true);
    trim().FormShow();
    ASSERT_EQ(trim().rows.size(), 3u);
    EXPECT_EQ(trim().rows[1].title, "second");
    EXPECT_EQ(trim().rows[1].begin, "00:00:00");
    EXPECT_EQ(trim().rows[1].end, "00:01:10");
    EXPECT_EQ(trim().selectedRow, c.shown);
    EXPECT_EQ(window->preview.currentIndex, c.shown);
    EXPECT_EQ(shown("cut_end_time"), c.end);
    EXPECT_TRUE(window->preview.trimWindowOpen);
    EXPECT_FALSE(window->cutterUi.find("cut_play_bar")->visible);
    // Closing between cases resets trimWindowOpen and rewrites the lengths before the next
    // FormShow.
    trim().FormClose();
  }
  trim().FormShow();
  trim().lvClick(2);
  EXPECT_EQ(window->preview.currentIndex, 2);
}

TEST_F(TrimWindowTest, ClosingWithoutChangesRewritesEveryLengthAsTheProbedOne) {
  // The time cell is changed first to show that FormClose rewrites it from the time window.
  window->lv.setCell(0, kColumnTime, "changed");
  trim().FormShow();
  trim().FormClose();
  for (int row = 0; row < 3; ++row) EXPECT_EQ(window->lv.cell(row, kColumnTime), "00:01:40");
  EXPECT_FALSE(window->preview.trimWindowOpen);
}

TEST_F(TrimWindowTest, TakingTimesSetsThePartAndAnEmptyPartIsRefused) {
  trim().FormShow();
  // No time has been shown yet, so the idle text in cut_play_time reads as 0 seconds.
  trim().beginClick();  // nothing has played: the start is 0
  EXPECT_EQ(window->lv.window(0).startseconds, 0);
  showTime("00:00:10");
  window->Skin1Click("begin");
  showTime("00:01:10");
  window->Skin1Click("end");
  EXPECT_EQ(trim().rows[0].begin, "00:00:10");
  EXPECT_EQ(trim().rows[0].end, "00:01:10");
  EXPECT_EQ(shown("cut_begin_time"), "00:00:10");
  EXPECT_EQ(window->lv.cell(0, kColumnTime), "00:01:40");  // until the window closes
  EXPECT_TRUE(prompter.shown.empty());

  // An end at or before the start would give the encoder no length: refused, nothing lost.
  showTime("00:00:10");
  // An end of 10 equals the start of 10, and a start of 80 lies past the end of 70, so both are
  // refused with a warning and the part stays 10 to 70.
  window->Skin1Click("end");
  showTime("00:01:20");
  window->Skin1Click("begin");
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[0].kind, "warning");
  EXPECT_EQ(window->lv.window(0).startseconds, 10);
  EXPECT_EQ(window->lv.window(0).endseconds, 70);

  // Closing makes it a 60-second job: in the list, the command line and the properties.
  trim().FormClose();
  // 70 minus 10 gives 60 seconds, shown as 00:01:00.
  EXPECT_EQ(window->lv.cell(0, kColumnTime), "00:01:00");
  PredictingNamer namer(world.files);
  const QualitySelection picks = selectionOf(window->quality);
  // Plans job 0 as a conversion would, to show that the trim reaches the command line as -ss for
  // the start and -t for the length.
  const JobRecordResult planned = planJob(
      JobPlanInputs{window->job, window->lv, window->currentProfile, picks, "/out/"}, 0, namer);
  ASSERT_TRUE(planned.has_value()) << problemText(planned.error());
  const std::string line = commandLineText(*planned);
  EXPECT_NE(line.find("-ss 00:00:10"), std::string::npos) << line;
  EXPECT_NE(line.find("-t 00:01:00"), std::string::npos) << line;
  window->lv.selectOnly(0);
  Tfm_info properties;
  properties.FormShow(window->lv);
  // The properties window shows the trimmed length as well.
  EXPECT_EQ(properties.groups[0].fields[0].text, "00:01:00");
}

TEST_F(TrimWindowTest, JumpsStayInsideTheSourceAndTheDisplaysGoOnFromTheTarget) {
  trim().FormShow();
  // Drops the calls made while showing, so that only each case's seeks are compared.
  engine.takeCalls();
  struct Case {
    const char* shown;
    const char* click;
    std::vector<std::string> seeks;
    const char* after;
  } cases[] = {
      {"00:00:30", "hou", {}, "00:00:30"},  // 30 seconds or less: nothing
      {"00:00:40", "hou", {"Seek 10"}, "00:00:10"},
      {"00:01:10", "qian", {}, "00:01:10"},  // would reach the full 100 seconds
      {"00:01:09", "qian", {"Seek 99"}, "00:01:39"},
  };
  // The cases run in order on one window, each setting its own shown time first; after a seek the
  // shown time is the target, for example 40 back 30 shows 00:00:10.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.click) + " from " + c.shown);
    showTime(c.shown);
    window->Skin1Click(c.click);
    EXPECT_EQ(seeks(), c.seeks);
    EXPECT_EQ(shown("cut_play_time"), c.after);
  }
}

TEST_F(TrimWindowTest, PlayingRunsOnThisThreadAndStopReleasesThePictureTwice) {
  trim().FormShow();
  trim().lvClick(1);
  bool played = false;
  // duringPlay runs while Play blocks, so the tick and the stop happen inside playback, as window
  // events would.
  engine.duringPlay = [&] {
    // While Play blocks, the window's events go on: a tick, then the user's stop.
    played = window->preview.active;
    engine.report(12.0);
    window->player().tick();
    window->Skin1Click("stop");
  };
  window->Skin1Click("play");
  EXPECT_TRUE(played);
  EXPECT_FALSE(window->preview.active);
  const std::vector<std::string> calls = engine.takeCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Play /media/second.mp4"), 1);
  // A single stop is expected to release the picture twice.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Destroy"), 2);
  // After the stop, the job's status reads "Stop" and the main window's play time returns to
  // 00:00:00.
  EXPECT_EQ(window->lv.cell(1, kColumnStatus), "Stop");
  EXPECT_EQ(window->ui.find("play_time")->text, "00:00:00");
}

TEST_F(TrimWindowTest, PausedTheStartAndTheEndAreThePictureShown) {
  trim().FormShow();
  engine.duringPlay = [&] {
    engine.report(1.0);
    window->player().tick();
    engine.report(7.4);
    window->player().tick();  // a second behind the picture while playing
    engine.report(7.96);      // the picture on the panel when paused
    window->Skin1Click("pause");
    window->Skin1Click("begin");
    window->Skin1Click("pause");
    engine.report(63.2);
    window->player().tick();
    window->Skin1Click("pause");
    window->Skin1Click("end");
    window->Skin1Click("stop");
  };
  window->Skin1Click("play");
  // Taken while paused, 7.96 gives a start of 7 and 63.2 an end of 63: the seconds are cut, not
  // rounded.
  EXPECT_EQ(window->lv.window(0).startseconds, 7);
  EXPECT_EQ(window->lv.window(0).endseconds, 63);
  EXPECT_EQ(trim().rows[0].begin, "00:00:07");
  EXPECT_EQ(trim().rows[0].end, "00:01:03");
}

TEST_F(TrimWindowTest, APlaybackThatEndsByItselfLeavesThePreviewIdle) {
  // Job 1 is selected in the main list before opening, so it becomes the trim window's row.
  window->lv.selectOnly(1);
  window->lvClick();
  trim().FormShow();
  bool controlsOfAPreview = false;
  engine.duringPlay = [&] {
    controlsOfAPreview = !window->ui.find("bt_play")->enabled &&
                         window->ui.find("bt_playstop")->enabled &&
                         window->cutterUi.find("cut_play_bar")->visible;
    // Calling Stop from inside Play stands for the file ending on its own, with no stop click.
    engine.Stop();  // the file ends
  };
  window->Skin1Click("play");
  EXPECT_TRUE(controlsOfAPreview);
  EXPECT_EQ(engine.count("Play /media/second.mp4"), 1);
  EXPECT_FALSE(window->preview.active);
  // The controls are those of a selected job with no preview again.
  EXPECT_TRUE(window->ui.find("bt_play")->enabled);
  EXPECT_FALSE(window->ui.find("bt_playstop")->enabled);
  EXPECT_FALSE(window->cutterUi.find("cut_play_bar")->visible);
}
