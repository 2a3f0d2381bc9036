/*
 * Drives ConversionRunner and BatchDriver against real child processes, on a QueueDispatcher that
 * the test pumps by hand. The fixture tests pause, continue and stop through an encoder that notes
 * its process id in a file in the temp folder, and checks the process state from outside. The
 * banner tests run the real encoder with codec libraries that print on its console. Every wait
 * goes through `await`, so a child that never reports fails the test at a deadline instead of
 * hanging it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <span>

#include "conversion/batch_driver.h"
#include "conversion/error_line.h"
#include "platform/queue_dispatcher.h"
#include "platform/system_files.h"
#include "platform/system_processes.h"
#include "tests/support/fake_seams.h"
#include "tests/support/process_state.h"
#include "tests/support/shipped_profile.h"
#include "tests/support/staged_encoder.h"
#include "tests/support/test_env.h"

namespace {

using namespace std::chrono_literals;

/// One row converted by the stand-in encoder through real child processes.
struct RealChildFixture {
  TempFolder temp;
  QueueDispatcher ui;
  SystemProcesses processes{ui};
  FakePrompter prompter;
  FakeShell shell;
  FakeTextLookup texts;
  SystemFiles files;
  ShippedProfile shipped = loadShippedProfile(104);
  JobList list;
  BatchState batch;
  intputrec record;
  BatchDriver driver{BatchContext{list, shipped.profile, shipped.boxes, record, processes, batch,
                                  prompter, shell, texts, files}};
  std::vector<JobStatus> statuses;  ///< each status the driver told, in order
  int32_t progress = 0;             ///< the progress the driver told last
  std::vector<bool> pauses;

  RealChildFixture() {
    record.exefile = standInEncoderPath();
    record.workdir = temp.path().string() + "/";
    JobRow row;
    row.cells[kColumnTitle] = "clip.avi";
    row.checked = true;
    Toriginalinfo info;
    info.filename = temp.file("clip.avi");
    info.resolution = "320x240";
    // 27:46:40 is 100000 seconds, the same span as the row's time window.
    info.duration = "27:46:40";
    list.append(row, info, TimeWindow{100000, 0, 100000});
    // A finish action is set so the stop test can check that a stopped batch leaves it undone.
    batch.finishAction = kFinishOpenFolder;
    driver.events.rowStatus = [this](int, JobStatus status, int32_t value) {
      statuses.push_back(status);
      progress = value;
    };
    driver.events.pauseChanged = [this](bool paused) { pauses.push_back(paused); };
  }
  void start() { driver.bt_startClick(temp.file("out")); }

  /// Handles the child's events until `condition` holds; false when the deadline passes first.
  template <typename Condition>
  bool await(Condition condition, std::chrono::seconds limit = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Each pass waits at most 20 ms for events, so the condition is checked again about that often
    // and the deadline overshoots by about one pass.
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      ui.waitAndProcessEventsFor(20ms);
    }
    return true;
  }

  /// The stand-in's process id once it has noted it.
  int encoderPid() {
    int pid = 0;
    // Reads the file again on each check until it holds a positive id; 0 may come back when the
    // deadline passes, and callers assert that the id is positive.
    await([&] { return (std::ifstream(temp.file("pid")) >> pid) && pid > 0; });
    return pid;
  }
};

TEST(RunnerWithRealChild, PauseHaltsTheEncoderAndContinueResumesIt) {
  RealChildFixture f;
  f.start();
  ASSERT_TRUE(f.driver.encoderActive())
      << (f.prompter.shown.empty() ? "" : f.prompter.shown[0].text);
  // Waiting for progress first means the child is running and writing figures before it is paused.
  ASSERT_TRUE(f.await([&] { return f.progress > 0; }));
  const int pid = f.encoderPid();
  ASSERT_GT(pid, 0);

  f.driver.bt_pauseClick();
  // The start already reported an unpaused state, so one pause click adds a single true.
  EXPECT_EQ(f.pauses, (std::vector<bool>{false, true}));
  ASSERT_TRUE(f.await([&] { return processHalted(pid); }));
  // Drains the events queued before the halt took effect, so pausedAt includes every figure the
  // child wrote while it ran.
  f.ui.processEvents();
  const int32_t pausedAt = f.progress;
  // A false return means no event arrived in 300 ms: a halted child writes nothing.
  EXPECT_FALSE(f.ui.waitAndProcessEventsFor(300ms)) << "output arrived from a paused encoder";
  EXPECT_EQ(f.progress, pausedAt);

  f.driver.bt_pauseClick();
  EXPECT_EQ(f.pauses, (std::vector<bool>{false, true, false}));
  // Progress past the paused value shows that the same child continued.
  EXPECT_TRUE(f.await([&] { return f.progress > pausedAt; }));

  f.driver.stop();
  // Waits for the end so the child does not outlive the fixture.
  ASSERT_TRUE(f.await([&] { return !f.driver.encoderActive(); }));
}

TEST(RunnerWithRealChild, StopAfterPauseEndsTheRunWithoutFinishActionAndTheNextRunStartsRunning) {
  RealChildFixture f;
  f.start();
  ASSERT_TRUE(f.await([&] { return f.progress > 0; }));
  const int pid = f.encoderPid();
  f.driver.bt_pauseClick();
  ASSERT_TRUE(f.await([&] { return processHalted(pid); }));

  f.driver.stop();
  // The Stop status is reported at once, before the child's end arrives; the later check shows
  // that the end does not replace it.
  EXPECT_EQ(f.statuses.back(), JobStatus::Stop);
  ASSERT_TRUE(f.await([&] { return !f.driver.encoderActive(); })) << "the end never arrived";
  EXPECT_FALSE(processExists(pid)) << "the encoder outlived its stop";
  EXPECT_EQ(f.statuses.back(), JobStatus::Stop);
  // A stopped batch is no longer converting and skips both the finish action set in the fixture
  // and any shutdown.
  EXPECT_FALSE(f.batch.converting);
  EXPECT_TRUE(f.shell.foldersOpened.empty());
  EXPECT_EQ(f.shell.shutDowns, 0);

  // A start after a stop made while paused must begin unpaused, with one running job.
  f.start();
  EXPECT_EQ(f.driver.runningJobs(), 1);
  EXPECT_FALSE(f.pauses.back());
  ASSERT_TRUE(f.await([&] { return f.progress > 0; }));
  f.driver.stop();
  ASSERT_TRUE(f.await([&] { return !f.driver.encoderActive(); }));
}

/// A run of a codec library that prints on the encoder's console, and how it must end.
struct BannerCase {
  const char* name;
  const char* sizeopt;
  const char* formatopt;
  bool succeeds;
  const char* reasonStart;  ///< for a failing run
};

void expectBannersLeaveTheProgressAndTheFaultAlone(std::span<const BannerCase> cases) {
  TempFolder temp;
  const std::string source = temp.file("clip.mp4");
  makeClip(source, {"-c:v", "mpeg4"}, 2.0, true, false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QueueDispatcher ui;
    SystemProcesses processes(ui);
    ConversionRunner runner(processes);
    intputrec record;
    record.infile = source;
    record.outfile = temp.file("out.mkv");
    record.duration = 2;
    record.sizeopt = c.sizeopt;
    record.formatopt = c.formatopt;
    const std::optional<int> exitCode = runStagedEncoder(runner, ui, record);
    ASSERT_TRUE(exitCode.has_value()) << "the encoder did not end";
    // In either outcome, the reason is never one of the codec library's banner or statistics
    // lines.
    EXPECT_FALSE(isLibraryChatter(runner.failureReason())) << runner.failureReason();
    if (c.succeeds) {
      EXPECT_EQ(*exitCode, 0) << runner.failureReason();
      EXPECT_TRUE(runner.lastConsoleLine().starts_with("frame=")) << runner.lastConsoleLine();
      // The last progress line still names the 1-second mark of the 2-second clip, so no banner
      // took its place.
      EXPECT_NE(runner.lastConsoleLine().find("time=00:00:01"), std::string::npos)
          << runner.lastConsoleLine();
    } else {
      EXPECT_NE(*exitCode, 0);
      // The reason must be the library's own error line, recognised by its prefix.
      EXPECT_TRUE(runner.failureReason().starts_with(c.reasonStart)) << runner.failureReason();
    }
  }
}

// Catches the codec libraries' banners and statistics, which they print on the encoder's
// console, taking the place of the last progress line or of the real fault.
TEST(RunnerWithRealEncoder, CodecLibraryBannersLeaveTheProgressAndTheFaultAlone) {
  const BannerCase cases[] = {
      {"x265 converts", " -s 320x240", " -c:v libx265 -preset ultrafast -f matroska", true, ""},
      {"x265 refuses the level", " -s 1280x720",
       " -c:v libx265 -preset ultrafast -x265-params level-idc=1 -f matroska", false,
       "x265 [error]: "},
  };
  expectBannersLeaveTheProgressAndTheFaultAlone(cases);
}

TEST(RunnerWithRealEncoder, NewestEncodersBannersLeaveTheProgressAndTheFaultAlone) {
  const BannerCase cases[] = {
      {"SVT-AV1 converts", " -s 320x240", " -c:v libsvtav1 -preset 12 -f matroska", true, ""},
      {"SVT-AV1 refuses the size", " -s 32x16", " -c:v libsvtav1 -preset 12 -f matroska", false,
       "Svt[error]: "},
  };
  expectBannersLeaveTheProgressAndTheFaultAlone(cases);
}

}  // namespace
