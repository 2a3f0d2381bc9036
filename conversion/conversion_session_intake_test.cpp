#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "conversion/conversion_session.h"
#include "conversion/job_record.h"
#include "platform/queue_dispatcher.h"
#include "tests/support/fake_files.h"
#include "tests/support/fake_processes.h"
#include "tests/support/fake_seams.h"
#include "tests/support/test_env.h"

namespace {

/// What the encoder prints when it probes a one-second clip at `path`.
std::string probeText(const std::string& path) {
  return "Input #0, avi, from '" + path +
         "':\n"
         "  Duration: 00:00:01.00, start: 0.000000, bitrate: 331 kb/s\n"
         "  Stream #0:0: Video: mpeg4 (Simple Profile), yuv420p, 160x120, 200 kb/s, 25 fps\n"
         "  Stream #0:1: Audio: mp3, 44100 Hz, stereo, fltp, 128 kb/s\n"
         "At least one output file must be specified\n";
}

/// A session over fake processes whose probes the test ends by hand, and fake files holding
/// the sources /m/a.avi, /m/b.avi, … What happens is written down in `log` as it comes:
/// "start <title>" per probe, "end <title>" per probe ended by `answer`, "row <title>" per row
/// added.
struct IntakeFixture {
  QueueDispatcher dispatcher;
  FakeProcesses processes;
  FakePrompter prompter;
  FakeShell shell;
  FakeTextLookup texts;
  FakeFiles files;
  FakeSleepInhibitor sleep;
  ConversionSession session{
      SessionSeams{dispatcher, processes, prompter, shell, texts, files, sleep},
      QualityStore::defaultsOnly(), stagedProgramFolder()};
  std::vector<std::string> log;
  std::vector<IntakeCount> counts;

  IntakeFixture() {
    EXPECT_TRUE(session.selectProfile(104));
    session.list.observers.add([this](const JobListChange& change) {
      if (change.kind == JobListChange::Kind::Inserted) {
        log.push_back("row " + session.list.cell(change.first, kColumnTitle));
      }
    });
    processes.onStart = [this](const std::shared_ptr<FakeChild>& child) {
      log.push_back("start " + titleOf(sourceOf(*child)));
    };
    session.events.intake.add([this](const IntakeCount& count) { counts.push_back(count); });
  }

  /// The sources /m/<title>.avi of each title, made as files.
  std::vector<std::string> sources(const std::vector<std::string>& titles) {
    std::vector<std::string> paths;
    for (const std::string& title : titles) {
      paths.push_back("/m/" + title + ".avi");
      files.addFile(paths.back(), 4096);
    }
    return paths;
  }

  static std::string sourceOf(const FakeChild& child) { return child.options.argv.back(); }

  /// Ends probe `index` (in the order started) as the encoder does: with the clip's streams,
  /// or, when `readable` is false, with why it cannot read it.
  void answer(size_t index, bool readable = true) {
    FakeChild& child = *processes.started.at(index);
    const std::string source = sourceOf(child);
    log.push_back("end " + titleOf(source));
    child.output(readable ? probeText(source)
                          : source + ": Invalid data found when processing input\n");
    child.end(1);
  }

  /// Once `count` probes have started, answers them in `order` (indexes of the start order),
  /// each in a task of its own so that the intake looks between the ends.
  void answerWhenStarted(size_t count, std::vector<size_t> order) {
    processes.onStart = [this, count, order](const std::shared_ptr<FakeChild>& child) {
      log.push_back("start " + titleOf(sourceOf(*child)));
      if (processes.started.size() == count) postAnswers(order, 0);
    };
  }

  void postAnswers(std::vector<size_t> order, size_t next) {
    if (next == order.size()) return;
    dispatcher.post([this, order, next] {
      answer(order[next]);
      postAnswers(order, next + 1);
    });
  }

  std::vector<std::string> titles() const {
    std::vector<std::string> shown;
    for (int row = 0; row < session.list.count(); ++row) {
      shown.push_back(session.list.cell(row, kColumnTitle));
    }
    return shown;
  }
};

}  // namespace

// Catches rows added in the order the probes end, a row added before the rows of the paths
// before it, and probes run one after another.
TEST(ConversionSessionIntake, ProbesRunSideBySideAndRowsComeInThePathsOrder) {
  IntakeFixture f;
  f.session.probesAtOnce = 4;
  f.answerWhenStarted(4, {2, 0, 3, 1});
  const IntakeReport report = f.session.addSources(f.sources({"a", "b", "c", "d"}));

  EXPECT_EQ(report.added, 4);
  EXPECT_TRUE(report.refused.empty());
  EXPECT_FALSE(report.cancelled);
  EXPECT_EQ(f.titles(), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(f.log,
            (std::vector<std::string>{"start a", "start b", "start c", "start d", "end c", "end a",
                                      "row a", "end d", "end b", "row b", "row c", "row d"}));
  EXPECT_FALSE(f.session.adding());
  ASSERT_FALSE(f.counts.empty());
  EXPECT_EQ(f.counts.front().taken, 0);
  EXPECT_EQ(f.counts.back().taken, 4);
  EXPECT_FALSE(f.counts.back().running);
}

// Catches a refused probe not run again, a second refusal taken for a success, and a retried
// row put at the end of the list instead of its own place.
TEST(ConversionSessionIntake, ARefusedProbeRunsOnceMoreAndKeepsItsPlace) {
  IntakeFixture f;
  f.session.probesAtOnce = 2;
  // b is refused once, c twice; every other probe reads its clip.
  std::map<std::string, int> refusals{{"/m/b.avi", 1}, {"/m/c.avi", 2}};
  f.processes.onStart = [&f, &refusals](const std::shared_ptr<FakeChild>& child) {
    const size_t index = f.processes.started.size() - 1;
    const bool readable = refusals[IntakeFixture::sourceOf(*child)]-- <= 0;
    f.dispatcher.post([&f, index, readable] { f.answer(index, readable); });
  };
  const IntakeReport report = f.session.addSources(f.sources({"a", "b", "c", "d"}));

  EXPECT_EQ(f.titles(), (std::vector<std::string>{"a", "b", "d"}));
  EXPECT_EQ(report.added, 3);
  ASSERT_EQ(report.refused.size(), 1u);
  EXPECT_EQ(report.refused[0].path, "/m/c.avi");
  EXPECT_EQ(report.refused[0].reason, "Invalid data found when processing input");
  std::vector<std::string> probed;
  for (const auto& child : f.processes.started) probed.push_back(IntakeFixture::sourceOf(*child));
  std::sort(probed.begin(), probed.end());
  EXPECT_EQ(probed, (std::vector<std::string>{"/m/a.avi", "/m/b.avi", "/m/b.avi", "/m/c.avi",
                                              "/m/c.avi", "/m/d.avi"}));
  EXPECT_TRUE(f.prompter.shown.empty()) << "the caller tells the refusals";
}

// Catches a cancel that starts further probes, drops the rows of the probes that ran, or
// leaves the session adding.
TEST(ConversionSessionIntake, StopCancelsTheIntakeAfterTheProbesThatRun) {
  IntakeFixture f;
  f.session.probesAtOnce = 2;
  f.processes.onStart = [&f](const std::shared_ptr<FakeChild>&) {
    const size_t index = f.processes.started.size() - 1;
    f.dispatcher.post([&f, index] { f.answer(index); });
  };
  size_t startedAtStop = 0;
  f.session.events.intake.add([&](const IntakeCount& count) {
    if (count.taken != 2 || !count.running) return;
    startedAtStop = f.processes.started.size();
    f.session.stop();
  });
  const std::vector<std::string> paths =
      f.sources({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
  const IntakeReport report = f.session.addSources(paths);

  EXPECT_TRUE(report.cancelled);
  ASSERT_GE(startedAtStop, 2u);
  EXPECT_EQ(f.processes.started.size(), startedAtStop) << "a probe started after the cancel";
  EXPECT_LT(startedAtStop, paths.size());
  EXPECT_EQ(report.added, static_cast<int>(startedAtStop)) << "every probe that ran adds its row";
  EXPECT_EQ(f.session.list.count(), report.added);
  EXPECT_FALSE(f.session.adding());
  EXPECT_FALSE(f.counts.back().running);
  EXPECT_EQ(f.counts.back().taken, report.added);
  EXPECT_EQ(f.counts.back().total, 10);

  // The next intake runs whole again.
  const IntakeReport again = f.session.addSources(f.sources({"k", "l"}));
  EXPECT_FALSE(again.cancelled);
  EXPECT_EQ(again.added, 2);
}

// Catches a missing encoder reported once per source, or its intake going on.
TEST(ConversionSessionIntake, AnEncoderThatCannotStartIsToldOnceAndEndsTheIntake) {
  IntakeFixture f;
  f.session.probesAtOnce = 3;
  f.processes.failNextStart = "register.dat: No such file or directory";
  const IntakeReport report = f.session.addSources(f.sources({"a", "b", "c"}));
  ASSERT_TRUE(report.encoderProblem.has_value());
  EXPECT_EQ(report.added, 0);
  EXPECT_TRUE(report.refused.empty());
  EXPECT_TRUE(f.processes.started.empty()) << "a probe started after the encoder failed";
  ASSERT_EQ(f.prompter.shown.size(), 1u);
  EXPECT_EQ(f.prompter.shown[0].kind, "error");
  EXPECT_NE(f.prompter.shown[0].text.find("cannot be started"), std::string::npos);
}

TEST(IntakeRefusals, OneNoticeNamesTheFirstTwentyAndCountsTheRest) {
  const auto refusals = [](int count) {
    std::vector<Refusal> made;
    for (int i = 0; i < count; ++i) {
      made.push_back({"/m/clip " + std::to_string(i) + ".avi", "reason " + std::to_string(i)});
    }
    return made;
  };
  struct Case {
    int count;
    std::string first;
    std::string last;
    size_t lines;
  } cases[] = {
      {1, "clip 0.avi is not support! (reason 0)", "clip 0.avi is not support! (reason 0)", 1},
      {3, "clip 0.avi is not support! (reason 0)", "clip 2.avi is not support! (reason 2)", 3},
      {20, "clip 0.avi is not support! (reason 0)", "clip 19.avi is not support! (reason 19)", 20},
      {23, "clip 0.avi is not support! (reason 0)", "… and 3 more", 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    const std::string notice = refusalNotice(refusals(c.count));
    std::vector<std::string> lines;
    for (size_t begin = 0, end = 0; end != std::string::npos; begin = end + 1) {
      end = notice.find('\n', begin);
      lines.push_back(notice.substr(begin, end == std::string::npos ? end : end - begin));
    }
    ASSERT_EQ(lines.size(), c.lines) << notice;
    EXPECT_EQ(lines.front(), c.first);
    EXPECT_EQ(lines.back(), c.last);
  }
  EXPECT_EQ(refusalNotice({}), "");
}
