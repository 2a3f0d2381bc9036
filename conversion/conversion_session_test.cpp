#include "conversion/conversion_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "conversion/job_record.h"
#include "platform/queue_dispatcher.h"
#include "platform/system_files.h"
#include "tests/support/fake_processes.h"
#include "tests/support/fake_seams.h"
#include "tests/support/test_env.h"

namespace {

struct Row {
  const char* title;
  bool checked;
  int32_t seconds = 100;  ///< the source's length
};

/// A session with fake processes converting with the shipped profile 104 into a fresh folder.
/// What it tells is written down as it comes: "<row> <status> <reason>" per end, "end" for the
/// batch's end.
struct SessionFixture {
  TempFolder temp;
  QueueDispatcher dispatcher;
  FakeProcesses processes;
  FakePrompter prompter;
  FakeShell shell;
  FakeTextLookup texts;
  SystemFiles files;
  FakeSleepInhibitor sleep;
  ConversionSession session{
      SessionSeams{dispatcher, processes, prompter, shell, texts, files, sleep},
      QualityStore::defaultsOnly(), stagedProgramFolder()};
  std::vector<std::string> told;

  explicit SessionFixture(const std::vector<Row>& rows) {
    EXPECT_TRUE(session.selectProfile(104));
    for (const Row& row : rows) {
      JobRow jobRow;
      jobRow.cells[kColumnTitle] = row.title;
      jobRow.checked = row.checked;
      Toriginalinfo info;
      info.filename = "/media/" + std::string(row.title) + ".mp4";
      info.resolution = "320x240";
      info.duration = "00:01:40";
      info.videobit = "800";
      info.audiobit = "128";
      session.list.append(jobRow, info, TimeWindow{row.seconds, 0, row.seconds});
    }
    session.events.jobEnded.add([this](int row, const JobEnd& end) {
      told.push_back(std::to_string(row) + " " + std::string(jobStatusName(end.status)) +
                     (end.reason.empty() ? "" : " " + end.reason));
    });
    session.events.batchEnded.add([this] { told.push_back("end"); });
  }
  void start() { session.start(temp.path().string()); }
  void endRun(int exitCode = 0) { processes.last().end(exitCode); }
};

// Catches a stopped batch that leaves the rows it never reached without a word (vconv would
// report them as neither converted nor skipped), that skips an unchecked row, or that tells the
// batch's end before its skipped rows.
TEST(ConversionSession, TellsEachRowsEndAndTheBatchsEndOnce) {
  struct Case {
    const char* name;
    std::function<void(SessionFixture&)> run;
    std::vector<std::string> told;
  } cases[] = {
      {"run through",
       [](SessionFixture& f) {
         f.endRun(0);
         f.endRun(1);
         f.endRun(0);
       },
       {"0 Finish", "2 Error the encoder ended with exit status 1", "3 Finish", "end"}},
      {"stopped on the first row",
       [](SessionFixture& f) { f.session.stop(); },
       {"0 Stop", "2 Skipped the batch was stopped", "3 Skipped the batch was stopped", "end"}},
      {"stopped on the last row",
       [](SessionFixture& f) {
         f.endRun(0);
         f.endRun(0);
         f.session.stop();
       },
       {"0 Finish", "2 Finish", "3 Stop", "end"}},
      {"two at once, stopped after the second ended before the first",
       [](SessionFixture& f) {
         f.session.batch.filesAtOnce = 2;
         f.session.stop();  // the batch started one at a time: restart it two at once
         f.told.clear();
         f.start();
         f.processes.started[2]->end(0);  // C, started beside A
         f.session.stop();                // A and D run
       },
       {"2 Finish", "0 Stop", "3 Stop", "end"}},
      {"stopped while halted with nothing running",
       [](SessionFixture& f) {
         f.session.pause();
         f.endRun(0);
         f.session.stop();
       },
       {"0 Finish", "2 Skipped the batch was stopped", "3 Skipped the batch was stopped", "end"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SessionFixture f({{"A", true}, {"B", false}, {"C", true}, {"D", true}});
    f.start();
    c.run(f);
    EXPECT_EQ(f.told, c.told);
    EXPECT_FALSE(f.session.batch.converting);
  }
}

// Catches a running job told as a text, a halt that is not told as Paused, and progress that
// is not in hundredths of a percent.
TEST(ConversionSession, TellsARunningJobsProgressAndItsHalt) {
  SessionFixture f({{"A", true}});
  std::vector<std::pair<JobStatus, int32_t>> statuses;
  f.session.events.rowStatus.add(
      [&](int, JobStatus status, int32_t progress) { statuses.emplace_back(status, progress); });
  f.start();
  f.processes.last().output("time=48.00 bitrate=1\r");
  f.session.pause();
  f.session.pause();
  f.endRun(0);
  EXPECT_EQ(statuses, (std::vector<std::pair<JobStatus, int32_t>>{{JobStatus::Running, 4800},
                                                                  {JobStatus::Paused, 4800},
                                                                  {JobStatus::Running, 4800},
                                                                  {JobStatus::Finish, 0}}));
}

// Catches a time left that is known from a job's first report, that counts paused time, that
// leaves out the waiting rows or counts unchecked ones, or that ignores the trimmed lengths.
TEST(ConversionSession, TellsTheTimeLeftOfTheJobAndOfTheBatch) {
  SessionFixture f({{"A", true}, {"B", false}, {"C", true}});
  double now = 0;
  f.session.clock = [&now] { return now; };
  std::vector<std::string> told;
  const auto text = [](const std::optional<double>& seconds) {
    return seconds ? std::to_string(static_cast<int>(*seconds)) : std::string("?");
  };
  f.session.events.reported.add([&](int row, int32_t, const TimeLeft& left) {
    told.push_back(std::to_string(row) + " " + text(left.job) + " " + text(left.batch));
  });
  f.session.trimEvery(0, 60);
  f.start();
  f.processes.last().output("time=10.00 bitrate=1\r");
  now = 5;
  // Twice the real time: 40 s of A's 60 s take 20 s, C's 60 s another 30 s.
  f.processes.last().output("time=20.00 bitrate=1\r");
  f.session.pause();
  now = 100;
  f.session.pause();
  now = 105;
  f.processes.last().output("time=30.00 bitrate=1\r");
  f.endRun(0);
  f.processes.last().output("time=01.00 bitrate=1\r");
  // C's own time is unknown at its first report, and the batch's goes on at A's pace: 59 s at
  // twice the real time.
  EXPECT_EQ(told, (std::vector<std::string>{"0 ? ?", "0 20 50", "0 15 45", "2 ? 29"}));
}

// Catches a bar that follows one job of several running at once, a hint that flips between
// their lines, and a bar left full or half when the batch ends.
TEST(ConversionSession, WithSeveralFilesAtOnceTheBarFollowsTheWholeBatch) {
  SessionFixture f({{"A", true, 100}, {"B", true, 100}, {"C", true, 100}});
  f.session.batch.filesAtOnce = 2;
  std::vector<BatchProgress> shown;
  f.session.events.progress.add([&](const BatchProgress& progress) { shown.push_back(progress); });
  f.start();
  f.processes.started[0]->output("time=50.00 bitrate=1\r");
  ASSERT_FALSE(shown.empty());
  // Half of A's 100 s of 300 s.
  EXPECT_EQ(shown.back().value, 1666);
  EXPECT_EQ(shown.back().running, 2);
  EXPECT_EQ(shown.back().line, "");
  f.processes.started[1]->end(0);  // B done: 150 s of 300 s, told before C takes its place
  EXPECT_EQ(shown.back().value, 5000);
  EXPECT_EQ(shown.back().running, 1);
  ASSERT_EQ(f.processes.started.size(), 3u);
  f.processes.started[0]->end(0);
  f.processes.started[2]->output("time=10.00 bitrate=1\r");
  EXPECT_EQ(shown.back().value, 7000);
  EXPECT_EQ(shown.back().running, 1);
  f.processes.started[2]->end(0);
  EXPECT_EQ(shown.back().value, 0);
  EXPECT_EQ(shown.back().running, 0);
  EXPECT_FALSE(f.session.batch.converting);
}

// Catches a trim that refuses every row when one source is too short, a refused row that the
// batch would still convert, and a short source trimmed past its end.
TEST(ConversionSession, ATrimThatDoesNotFitARowRefusesThatRowAlone) {
  struct Case {
    const char* name;
    std::optional<int32_t> start, end;
    std::vector<std::string> told;
    TimeWindow longRow, shortRow;  ///< the windows afterwards
    bool shortChecked;
  } cases[] = {
      {"both times",
       10,
       20,
       {"1 Refused the start 00:00:10 is not before the end 00:00:05"},
       {100, 10, 20},
       {5, 0, 5},
       false},
      {"only an end beyond the short source", std::nullopt, 30, {}, {100, 0, 30}, {5, 0, 5}, true},
      {"only a start", 3, std::nullopt, {}, {100, 3, 100}, {5, 3, 5}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SessionFixture f({{"long", true, 100}, {"short", true, 5}});
    f.session.trimEvery(c.start, c.end);
    EXPECT_EQ(f.told, c.told);
    EXPECT_EQ(f.session.list.window(0).startseconds, c.longRow.startseconds);
    EXPECT_EQ(f.session.list.window(0).endseconds, c.longRow.endseconds);
    EXPECT_EQ(f.session.list.window(1).startseconds, c.shortRow.startseconds);
    EXPECT_EQ(f.session.list.window(1).endseconds, c.shortRow.endseconds);
    EXPECT_EQ(f.session.list.row(1).checked, c.shortChecked);
  }
}

}  // namespace

// Catches an "Output Size" cell that does not follow a change of what it estimates from (a
// trim, the picks, the profile) or a stored finish action when the model is changed directly,
// and a trim of one row that re-estimates every row (trimming them all would take the square
// of the rows).
TEST(ConversionSession, OutputSizesFollowTheirModels) {
  struct Case {
    const char* name;
    std::function<void(ConversionSession&)> change;
    std::vector<int> followed;  ///< the rows whose cell is re-estimated
  } cases[] = {
      {"one row is trimmed", [](ConversionSession& s) { s.list.setTrim(1, 0, 50); }, {1}},
      {"every row is trimmed",
       [](ConversionSession& s) { s.trimEvery(10, std::nullopt); },
       {0, 1, 2}},
      {"a size is picked",
       [](ConversionSession& s) { s.quality.pick(QualityList::size, 1); },
       {0, 1, 2}},
      {"the user picks a video quality",
       [](ConversionSession& s) { s.quality.pickByUser(QualityList::video, 0); },
       {0, 1, 2}},
      {"the channel count does not change an estimate",
       [](ConversionSession& s) { s.quality.pick(QualityList::channel, 0); },
       {}},
      {"another profile", [](ConversionSession& s) { s.selectProfile(17); }, {0, 1, 2}},
      {"a finish action is stored",
       [](ConversionSession& s) { s.batch.setFinishAction(1); },
       {0, 1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows are put in with an empty "Output Size" cell: only a re-estimate fills it.
    SessionFixture f({{"A", true}, {"B", true}, {"C", true}});
    ConversionSession& session = f.session;
    c.change(session);
    for (int row = 0; row < session.list.count(); ++row) {
      SCOPED_TRACE(row);
      const bool followed = std::ranges::find(c.followed, row) != c.followed.end();
      const std::string expected =
          followed ? estimatedOutputSize(session.list.info(row), session.profile,
                                         selectionOf(session.quality))
                   : "";
      EXPECT_EQ(session.list.cell(row, kColumnOutputSize), expected);
    }
  }
}

// Catches a batch that lets the machine sleep between two jobs, keeps it awake after its end or
// stop, or names no file in its reason.
TEST(ConversionSession, KeepsTheMachineAwakeFromTheFirstJobToTheBatchsEnd) {
  struct Case {
    const char* name;
    std::function<void(SessionFixture&)> run;
    std::vector<std::string> whys;
  } cases[] = {
      {"run through",
       [](SessionFixture& f) {
         f.endRun(0);
         EXPECT_EQ(f.sleep.held, 1) << "between the jobs";
         f.endRun(1);
       },
       {"Converting A.mp4", "Converting C.mp4"}},
      {"stopped", [](SessionFixture& f) { f.session.stop(); }, {"Converting A.mp4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SessionFixture f({{"A", true}, {"B", false}, {"C", true}});
    EXPECT_EQ(f.sleep.held, 0) << "before the batch";
    f.start();
    EXPECT_EQ(f.sleep.held, 1);
    c.run(f);
    EXPECT_EQ(f.sleep.whys, c.whys);
    EXPECT_EQ(f.sleep.held, 0) << "after the batch";
    EXPECT_EQ(f.told.back(), "end");
  }
}
