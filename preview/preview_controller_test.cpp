#include "preview/preview_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/queue_dispatcher.h"
#include "tests/support/fake_preview_engine.h"
#include "tests/support/fake_seams.h"

namespace {

constexpr int kPanelWidth = 276;
constexpr int kPanelHeight = 156;

/// A controller over a list of three jobs of 100 seconds each, with fakes around it.
class PreviewControllerTest : public testing::Test {
 protected:
  PreviewControllerTest() {
    for (const char* name : {"pl_play", "play_time", "play_bar", "playpos", "alltime"}) {
      ui.add(name);
    }
    for (const char* name : {"cut_play_time", "cut_play_bar", "cutplaypos"}) trimUi.add(name);
    state.observers.add([this](PreviewChange change) { told.push_back(change); });
    ui.update("pl_play", [](UiElement& panel) {
      panel.bounds = Rect{536, 108, kPanelWidth, kPanelHeight};
      panel.visible = false;
    });
    ui.update("playpos", [](UiElement& fill) { fill.bounds = Rect{536, 281, 0, 3}; });
    for (int row = 0; row < 3; ++row) addJob("clip" + std::to_string(row) + ".mp4", "00:01:40");
  }
  ~PreviewControllerTest() override {
    engine.finish();
    dispatcher.processEvents();
  }

  void addJob(const std::string& path, const std::string& duration, int fullseconds = 100) {
    JobRow row;
    row.cells = {path, "320x240", duration, "", "Status"};
    Toriginalinfo info;
    info.filename = path;
    info.duration = duration;
    lv.append(row, info, TimeWindow{fullseconds, 0, fullseconds});
  }

  /// Starts a preview of `row` and waits until the library plays.
  void playRow(int row) {
    lv.selectOnly(row);
    player.rowClicked();
    player.play();
    endGrace();
    engine.awaitPlay();
  }

  /// Reports `seconds` as the position and runs one position tick.
  void tickAt(double seconds) {
    engine.report(seconds);
    player.tick();
  }

  /// The running timer that fires every `intervalMs`, or 0.
  int timerEvery(int intervalMs) const {
    for (const auto& [id, timer] : timers.running) {
      if (timer.intervalMs == intervalMs) return id;
    }
    return 0;
  }
  int tickTimer() const { return timerEvery(1000); }
  int pausedTimer() const { return timerEvery(100); }
  int endTimer() const { return timerEvery(10); }
  int graceTimer() const { return timerEvery(50); }
  /// Lets the grace after a stop pass: the stopped preview's picture is released on its first
  /// tick, a step's preview starts on the next, and then the timer stops.
  void endGrace() {
    for (int tick = 0; tick < 2 && graceTimer() != 0; ++tick) timers.fire(graceTimer());
    EXPECT_EQ(graceTimer(), 0);
  }
  std::string text(const char* element) const { return ui.find(element)->text; }
  int position(const char* element) const { return ui.find(element)->position; }
  std::string status(int row) const { return lv.row(row).cells[kColumnStatus]; }

  UiModel ui;
  UiModel trimUi;
  JobList lv;
  FakePreviewEngine engine;
  FakeTimers timers;
  QueueDispatcher dispatcher;
  FakePrompter prompter;
  FakeTextLookup texts;
  bool converting = false;
  PreviewState state;
  std::vector<PreviewChange> told;  ///< the state's notices, in order
  PreviewController player{PreviewContext{ui, trimUi, "pl_play", lv, engine, timers, dispatcher,
                                          prompter, texts, [this] { return converting; }},
                           state};
};

}  // namespace

TEST(PreviewScale, RoundsHalvesAwayFromZeroAndGivesMinusOneForNoDivisor) {
  struct Case {
    int64_t value, numerator, denominator;
    int32_t expected;
  } cases[] = {
      {5, 10000, 100, 500}, {1, 1, 2, 1},  {-1, 1, 2, -1},
      {3, 10000, 7, 4286},  {7, 1, 0, -1}, {10000, 100, 10000, 100},
      {0, 263, 10000, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scaleOrMinusOne(c.value, c.numerator, c.denominator), c.expected)
        << c.value << " * " << c.numerator << " / " << c.denominator;
  }
}

TEST_F(PreviewControllerTest, PlayStartsTheLibraryOnTheSelectedJobInThePanel) {
  playRow(1);
  EXPECT_EQ(engine.takeCalls(),
            (std::vector<std::string>{"Init 276x156", "Seek 0", "Play clip1.mp4"}));
  EXPECT_TRUE(state.active);
  EXPECT_EQ(state.currentIndex, 1);
  EXPECT_TRUE(ui.find("pl_play")->visible);
  EXPECT_EQ(status(1), "Play");
  EXPECT_NE(tickTimer(), 0);
  EXPECT_NE(std::ranges::find(told, PreviewChange::Active), told.end());
  EXPECT_EQ(text("alltime"), "00:01:40");

  // Without a selection nothing happens; during a conversion text 26 says why.
  player.stop();
  lv.setSelected(1, false);
  player.play();
  EXPECT_FALSE(state.active);
  lv.selectOnly(0);
  converting = true;
  player.play();
  EXPECT_FALSE(state.active);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "text 26");
}

TEST_F(PreviewControllerTest, ElapsedRunsFromTheFirstMovingTickRoundedToEven) {
  playRow(0);
  struct Step {
    double position;
    const char* shown;
    int bar;
  } steps[] = {
      {0.0, "00:00:00", 0},    // not moving yet: nothing to show
      {1.0, "00:00:00", 0},    // the start offset becomes 1
      {2.0, "00:00:01", 100},  // about one second behind the position
      {3.5, "00:00:02", 200},  // 2.5 rounds to the even 2
      {4.5, "00:00:04", 400},  // 3.5 rounds to the even 4
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.position);
    tickAt(step.position);
    EXPECT_EQ(text("play_time"), step.shown);
    EXPECT_EQ(position("play_bar"), step.bar);
  }
  EXPECT_EQ(state.startOffset, 1);
  EXPECT_EQ(ui.find("playpos")->bounds->width, 11);  // 263 × 400 / 10000, rounded
}

TEST_F(PreviewControllerTest, OnlyTheFirstTwoStallsOfTheProcessAreTolerated) {
  playRow(0);
  tickAt(1.0);
  tickAt(3.0);
  tickAt(3.0);  // stall 1
  tickAt(3.0);  // stall 2
  EXPECT_TRUE(state.active);
  EXPECT_EQ(state.stallCount, 2);
  player.stop();
  playRow(1);
  tickAt(1.0);
  tickAt(3.0);
  tickAt(3.0);  // the count is kept over the process: this one stops
  EXPECT_FALSE(state.active);
  EXPECT_EQ(status(1), "Stop");
  EXPECT_EQ(tickTimer(), 0);
}

TEST_F(PreviewControllerTest, DraggingSeeksToTheBarAndReleasingAddsTheStartOffset) {
  playRow(0);
  tickAt(2.0);  // start offset 2
  engine.takeCalls();
  player.barPressed();
  EXPECT_EQ(tickTimer(), 0);
  player.barTracked("play_bar", 5000);
  EXPECT_EQ(text("play_time"), "00:00:50");
  EXPECT_EQ(position("play_bar"), 5000);
  player.barTracked("play_bar", 12000);  // beyond the end counts as the end
  EXPECT_EQ(position("play_bar"), 10000);
  player.barTracked("play_bar", 2500);
  player.barReleased("play_bar");
  EXPECT_EQ(engine.takeCalls(),
            (std::vector<std::string>{"Seek 50", "Seek 100", "Seek 25", "Seek 27"}));
  EXPECT_FALSE(state.dragging);
  EXPECT_NE(tickTimer(), 0);
  EXPECT_EQ(state.seekFloor, 27);

  // The displays stay as the drag left them until elapsed reaches the seek floor.
  tickAt(28.0);  // elapsed 26
  EXPECT_EQ(text("play_time"), "00:00:25");
  tickAt(29.0);  // elapsed 27
  EXPECT_EQ(text("play_time"), "00:00:27");
}

TEST_F(PreviewControllerTest, ATrimmedDurationEndsThePreviewWhileTheBarUsesTheFullLength) {
  lv.clear();
  addJob("trimmed.mp4", "00:00:10", 100);
  playRow(0);
  tickAt(1.0);
  tickAt(6.0);  // elapsed 5 of the full 100 seconds
  EXPECT_EQ(position("play_bar"), 500);
  tickAt(10.0);  // elapsed 9
  EXPECT_EQ(endTimer(), 0);
  tickAt(11.0);  // the previous elapsed, 9, reached the length less one second
  ASSERT_NE(endTimer(), 0);
  timers.fire(endTimer());
  EXPECT_EQ(endTimer(), 0);
  EXPECT_FALSE(state.active);
  EXPECT_EQ(engine.count("Stop"), 1);
  endGrace();
  EXPECT_EQ(engine.count("Destroy"), 1);
}

TEST_F(PreviewControllerTest, AnUnreadableDurationIsStoppedRightAfterTheFirstTick) {
  lv.clear();
  addJob("odd.mp4", "??:??:??");
  playRow(0);
  tickAt(0.5);
  ASSERT_NE(endTimer(), 0);
  timers.fire(endTimer());
  EXPECT_FALSE(state.active);
}

TEST_F(PreviewControllerTest, StepsMoveBetweenJobsAndOnlyClearTheSelectionAtTheEnds) {
  playRow(0);
  player.previous();
  EXPECT_TRUE(state.active);
  EXPECT_EQ(lv.firstSelected(), -1);
  EXPECT_EQ(state.currentIndex, 0);

  player.next();
  endGrace();
  engine.awaitPlay();
  EXPECT_EQ(state.currentIndex, 1);
  EXPECT_EQ(lv.firstSelected(), 1);
  EXPECT_EQ(status(0), "Stop");
  EXPECT_EQ(status(1), "Play");
  player.next();
  endGrace();
  engine.awaitPlay();
  player.next();  // the last row
  EXPECT_EQ(state.currentIndex, 2);
  EXPECT_EQ(lv.firstSelected(), -1);
  EXPECT_TRUE(state.active);

  // A click on another row changes nothing but the selection.
  lv.selectOnly(0);
  player.rowClicked();
  EXPECT_EQ(state.currentIndex, 2);
  EXPECT_EQ(status(2), "Play");
}

TEST_F(PreviewControllerTest, AStopReleasesThePictureAfterAGraceAndAStepPlaysOneTickLater) {
  playRow(0);
  engine.takeCalls();
  player.next();
  EXPECT_EQ(engine.takeCalls(), (std::vector<std::string>{"Stop"}));
  ASSERT_NE(graceTimer(), 0);
  timers.fire(graceTimer());
  EXPECT_EQ(engine.takeCalls(), (std::vector<std::string>{"Destroy"}));
  EXPECT_FALSE(state.active);
  timers.fire(graceTimer());
  engine.awaitPlay();
  EXPECT_EQ(engine.takeCalls(),
            (std::vector<std::string>{"Init 276x156", "Seek 0", "Play clip1.mp4"}));
  EXPECT_EQ(graceTimer(), 0);

  // A stop while a step waits for its preview: nothing more plays.
  player.next();
  player.stop();
  endGrace();
  EXPECT_FALSE(state.active);
  EXPECT_EQ(status(2), "Stop");
  EXPECT_EQ(engine.count("Play clip2.mp4"), 0);

  // A play asked for within the grace starts once the picture before is released.
  playRow(0);
  player.stop();
  engine.takeCalls();
  lv.selectOnly(1);
  player.play();
  EXPECT_FALSE(state.active);
  EXPECT_TRUE(engine.takeCalls().empty());
  timers.fire(graceTimer());
  EXPECT_EQ(engine.takeCalls(), (std::vector<std::string>{"Destroy"}));
  timers.fire(graceTimer());
  engine.awaitPlay();
  EXPECT_EQ(engine.takeCalls(),
            (std::vector<std::string>{"Init 276x156", "Seek 0", "Play clip1.mp4"}));
  EXPECT_EQ(graceTimer(), 0);

  // A batch that starts while a step waits takes its place: no preview, and no box.
  player.next();
  converting = true;
  endGrace();
  EXPECT_FALSE(state.active);
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(PreviewControllerTest, PauseThenStopThenPlayStartsUnpaused) {
  playRow(0);
  player.pauseToggle();
  EXPECT_TRUE(state.paused);
  EXPECT_EQ(status(0), "Pause");
  EXPECT_EQ(tickTimer(), 0);
  player.stop();
  EXPECT_FALSE(state.paused);
  engine.takeCalls();
  playRow(0);
  EXPECT_FALSE(state.paused);
  EXPECT_EQ(engine.count("Pause"), 0);
  EXPECT_EQ(status(0), "Play");
  // Play while paused resumes.
  player.pauseToggle();
  player.play();
  EXPECT_FALSE(state.paused);
  EXPECT_EQ(engine.count("Pause"), 2);
}

TEST_F(PreviewControllerTest, WhilePausedTheTimeIsThatOfThePictureShown) {
  playRow(0);
  tickAt(1.0);
  tickAt(4.0);
  ASSERT_EQ(text("play_time"), "00:00:03");  // a second behind while playing

  // The pause shows the reported position's whole seconds at once, not at the next tick;
  // the library then reports the picture on the panel, just before the second.
  engine.report(5.02);
  player.pauseToggle();
  EXPECT_EQ(text("play_time"), "00:00:05");
  EXPECT_EQ(position("play_bar"), 500);
  EXPECT_EQ(tickTimer(), 0);
  engine.report(4.96);
  ASSERT_TRUE(timers.fire(pausedTimer()));
  EXPECT_EQ(text("play_time"), "00:00:04");

  // A seek while paused: the drag shows the bar's time, the new picture its own; no position
  // tick runs, which would count the halted playback as stuck.
  player.barPressed();
  player.barTracked("play_bar", 5000);
  ASSERT_TRUE(timers.fire(pausedTimer()));
  EXPECT_EQ(text("play_time"), "00:00:50");  // held while dragging
  player.barReleased("play_bar");
  EXPECT_EQ(tickTimer(), 0);
  engine.report(50.96);
  ASSERT_TRUE(timers.fire(pausedTimer()));
  EXPECT_EQ(text("play_time"), "00:00:50");
  for (int tick = 0; tick < 4; ++tick) ASSERT_TRUE(timers.fire(pausedTimer()));
  EXPECT_TRUE(state.active);

  // Resumed, the position tick takes over again.
  player.pauseToggle();
  EXPECT_EQ(pausedTimer(), 0);
  EXPECT_NE(tickTimer(), 0);
  player.pauseToggle();
  player.stop();
  EXPECT_EQ(pausedTimer(), 0);
}

TEST_F(PreviewControllerTest, EveryPreviewShowsAPanelThatWasHiddenSinceThePictureBefore) {
  // The view drops a hidden panel's picture: a new preview never shows the one before.
  trimUi.add("pl_play");
  const auto record = [](UiModel& elements, std::vector<bool>& changes) {
    elements.observers.add([&elements, &changes](const std::string& name) {
      if (name == "pl_play") changes.push_back(elements.find(name)->visible);
    });
  };
  std::vector<bool> mainPanel;
  std::vector<bool> trimPanel;
  record(ui, mainPanel);
  record(trimUi, trimPanel);

  playRow(0);
  player.next();
  endGrace();
  engine.awaitPlay();
  player.stop();
  EXPECT_EQ(mainPanel, (std::vector<bool>{false, true, false, false, true, false}));

  for (int row : {0, 1}) {
    engine.duringPlay = [this] { engine.Stop(); };  // each file ends, the trim panel stays
    player.playHere(row, nullptr, kPanelWidth, kPanelHeight);
  }
  EXPECT_EQ(trimPanel, (std::vector<bool>{false, true, false, true}));
}

TEST_F(PreviewControllerTest, TheEndOfPlaybackAndAStopThatMeetRunTheStopOnce) {
  playRow(0);
  engine.finish();  // the file ends: the worker hands its end to this thread
  dispatcher.waitAndProcessEventsFor(std::chrono::seconds(5));
  EXPECT_FALSE(state.active);
  EXPECT_EQ(engine.count("Stop"), 1);
  EXPECT_FALSE(ui.find("pl_play")->visible);
  endGrace();

  engine.takeCalls();
  playRow(1);
  player.stop();  // the user stops; the worker's notice that follows changes nothing
  dispatcher.waitAndProcessEventsFor(std::chrono::milliseconds(200));
  EXPECT_EQ(engine.count("Stop"), 1);
  endGrace();
  EXPECT_EQ(engine.count("Destroy"), 1);

  // An old notice does not stop the next preview.
  playRow(2);
  dispatcher.processEvents();
  EXPECT_TRUE(state.active);
}
