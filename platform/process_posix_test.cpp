/*
 * Starts real child processes through SystemProcesses and checks what reaches the callbacks, with
 * a QueueDispatcher that the fixture pumps the way the user-interface thread would. The fixture's
 * callbacks collect the output and the exit code, and they raise flags when output comes after the
 * end or when the end comes twice. Each test starts children, pumps until a condition holds, and
 * then inspects the output, the exit code or /proc. The cases cover argument passing, merged
 * stdout and stderr, exit codes, start failures, folder, process group and priority, suspend,
 * resume and terminate, grandchildren, destruction from outside and from callbacks, starting
 * threads, and detached programs.
 */
#include "platform/system_processes.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/queue_dispatcher.h"
#include "tests/support/test_env.h"

namespace {

using namespace std::chrono_literals;

/// Starts real children and pumps the dispatcher the way the user-interface thread would.
class SystemProcessesTest : public ::testing::Test {
 protected:
  StartResult start(std::vector<std::string> argv, std::string workdir = {},
                    bool idlePriority = false) {
    ProcessCallbacks callbacks;
    callbacks.onOutput = [this](std::string_view chunk) {
      // An exit code that is already set means the end has been delivered, so a chunk arriving now
      // breaks the rule that the end is always delivered last.
      if (exitCode) outputAfterEnd = true;
      output += chunk;
    };
    callbacks.onEnd = [this](int code) {
      if (exitCode) endedTwice = true;
      exitCode = code;
    };
    // The braced options give the argv, the working folder (empty means the child keeps this
    // program's folder) and whether to lower the child's priority.
    return processes.start({std::move(argv), std::move(workdir), idlePriority},
                           std::move(callbacks));
  }

  StartResult startScript(const std::string& script, std::vector<std::string> arguments = {}) {
    // The word after the script becomes $0 for sh, so the extra arguments start at $1 and "$@"
    // holds exactly them.
    std::vector<std::string> argv{"/bin/sh", "-c", script, "sh"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return start(std::move(argv));
  }

  /// Pumps events until `condition` holds. The deadline only keeps a broken build from hanging
  /// the suite; no result depends on it.
  [[nodiscard]] bool pumpUntil(const std::function<bool()>& condition) {
    // The 60 s limit is only there to stop a broken build from hanging the suite.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      ui.waitAndProcessEventsFor(100ms);
    }
    return true;
  }

  [[nodiscard]] bool pumpUntilEnd() {
    return pumpUntil([&] { return exitCode.has_value(); });
  }

  [[nodiscard]] bool pumpUntilOutputHas(const std::string& text) {
    return pumpUntil([&] { return output.find(text) != std::string::npos; });
  }

  /// Pumps until no event has arrived for a while: whatever was already in the pipe has been
  /// delivered then.
  void pumpUntilQuiet() {
    // The loop ends only when a whole 300 ms wait passes without an event. Output still sitting in
    // the pipe has arrived by then.
    while (ui.waitAndProcessEventsFor(300ms)) {
    }
  }

  /// The first whole number the child printed on a line of its own, e.g. its process id.
  pid_t firstNumber() const { return static_cast<pid_t>(std::stol(output)); }

  QueueDispatcher ui;
  SystemProcesses processes{ui};
  std::string output;
  std::optional<int> exitCode;
  bool outputAfterEnd = false;
  bool endedTwice = false;
};

/// The state letter of a process in /proc ('T' stopped, 'S' sleeping, ...); 0 when gone.
char processState(pid_t pid) {
  // A missing file, meaning the process is gone, gives empty text, so the search for ')' finds
  // nothing and the result is 0.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The name in parentheses may contain spaces or ')', so the last ')' is used. For "1234 (sh) S
  // 1", rfind gives 8, and the state letter sits at 10, past one space.
  const size_t paren = text.rfind(')');
  return paren == std::string::npos || paren + 2 >= text.size() ? 0 : text[paren + 2];
}

TEST_F(SystemProcessesTest, ArgumentsArriveIntact) {
  // None of these may be changed by a shell, because the argv goes straight to execv. The empty
  // string must still count as one argument.
  const std::vector<std::string> arguments = {
      "with blank",    "double\"quote",  "single'quote", "$HOME and `date`",
      "new\nline",     "-leading",       "--",           "",
      "ünïcødé ŝpace", "back\\slash *?",
  };
  // Each argument is printed inside brackets, so an empty argument shows up as "[]" and an
  // embedded newline stays visible.
  auto started = startScript(R"(for a in "$@"; do printf '[%s]' "$a"; done)", arguments);
  ASSERT_TRUE(started.has_value()) << problemText(started.error());
  ASSERT_TRUE(pumpUntilEnd());
  std::string expected;
  for (const auto& argument : arguments) expected += "[" + argument + "]";
  EXPECT_EQ(output, expected);
  EXPECT_EQ(*exitCode, 0);
}

TEST_F(SystemProcessesTest, OutputAndErrorsShareOnePipeInWritingOrder) {
  // Both standard handles are duplicated from the same pipe end, so the writes keep their order
  // across the two streams.
  auto started = startScript("echo out1; echo err1 >&2; echo out2; echo err2 >&2");
  ASSERT_TRUE(started.has_value()) << problemText(started.error());
  ASSERT_TRUE(pumpUntilEnd());
  EXPECT_EQ(output, "out1\nerr1\nout2\nerr2\n");
}

TEST_F(SystemProcessesTest, EndCarriesTheExitCodeOrSignalAfterAllOutput) {
  struct Case {
    const char* name;
    const char* script;
    int expected;
  };
  // A signal death is reported as 128 plus the signal number, so SIGTERM (15) gives 143. The 3000
  // lines come to more than one 4096-byte read, so the end has to wait for several chunks.
  const Case cases[] = {
      {"success", "echo a", 0},
      {"failure", "echo a; exit 3", 3},
      {"largest", "echo a; exit 255", 255},
      {"killed by SIGTERM", "echo a; kill -TERM $$", 128 + SIGTERM},
      {"much output before the end", "i=0; while [ $i -lt 3000 ]; do echo line$i; i=$((i+1)); done",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flags outputAfterEnd and endedTwice are not reset, so a fault in any earlier case still
    // shows in later checks.
    output.clear();
    exitCode.reset();
    auto started = startScript(c.script);
    ASSERT_TRUE(started.has_value()) << problemText(started.error());
    ASSERT_TRUE(pumpUntilEnd());
    EXPECT_EQ(*exitCode, c.expected);
    EXPECT_FALSE(output.empty()) << "output must be delivered before the end";
    pumpUntilQuiet();
    EXPECT_FALSE(outputAfterEnd);
    EXPECT_FALSE(endedTwice);
  }
  // The output was cleared before each case, so it holds only the last one, whose final line must
  // have arrived.
  EXPECT_NE(output.find("line2999\n"), std::string::npos) << "the last chunk was lost";
}

TEST_F(SystemProcessesTest, ChildThatCannotStartIsReportedNotRun) {
  TempFolder folder;
  const std::string notExecutable = folder.file("plain.txt");
  std::ofstream(notExecutable) << "echo hi\n";
  struct Case {
    const char* name;
    std::vector<std::string> argv;
    std::string workdir;
    std::string reasonPart;
  };
  // A bare name that is missing from every PATH folder stays unresolved, and execv then fails.
  // Running a folder fails at exec with EACCES. A bad working folder fails at chdir, before exec.
  const Case cases[] = {
      {"missing program", {folder.file("missing")}, {}, "No such file"},
      {"missing program on PATH", {"vc-no-such-program-anywhere"}, {}, "No such file"},
      {"not executable", {notExecutable}, {}, "Permission denied"},
      {"folder as program", {folder.path().string()}, {}, "Permission denied"},
      {"bad working folder", {"/bin/true"}, folder.file("gone"), "working folder"},
      {"empty argv", {}, {}, "no program"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto started = start(c.argv, c.workdir);
    ASSERT_FALSE(started.has_value());
    EXPECT_NE(problemText(started.error()).find(c.reasonPart), std::string::npos)
        << problemText(started.error());
  }
  // A failed start builds no child object and starts no threads, so nothing can have been posted.
  pumpUntilQuiet();
  EXPECT_TRUE(output.empty());
  EXPECT_FALSE(exitCode.has_value()) << "a child that never ran has no end";
}

TEST_F(SystemProcessesTest, ChildRunsInItsFolderGroupAndPriorityWithAnOpenStdinPipe) {
  TempFolder folder;
  // Fields 5 and 19 of /proc/PID/stat are the process group and the nice value. The command name
  // "sh" has no space, so cut counts the fields correctly.
  const std::string script =
      "pwd; set -- $(cut -d' ' -f5,19 /proc/$$/stat); echo \"$$ $1 $2\"; readlink /proc/$$/fd/0";
  for (const bool idle : {false, true}) {
    SCOPED_TRACE(idle ? "idle priority" : "default priority");
    output.clear();
    exitCode.reset();
    auto started = start({"/bin/sh", "-c", script}, folder.path().string(), idle);
    ASSERT_TRUE(started.has_value()) << problemText(started.error());
    ASSERT_TRUE(pumpUntilEnd());
    std::istringstream lines(output);
    std::string workdir;
    pid_t pid = 0;
    pid_t group = 0;
    int nice = 0;
    std::string input;
    std::getline(lines, workdir);
    lines >> pid >> group >> nice >> input;
    EXPECT_EQ(std::filesystem::canonical(workdir), std::filesystem::canonical(folder.path()));
    EXPECT_EQ(group, pid) << "the child leads its own process group";
    // Without idle priority the child inherits this test process's niceness.
    EXPECT_EQ(nice, idle ? 19 : getpriority(PRIO_PROCESS, 0));
    // The child's stdin is the write-never pipe, which readlink shows as "pipe:[inode]".
    EXPECT_TRUE(input.starts_with("pipe:")) << input;
  }
}

TEST_F(SystemProcessesTest, ChildReadingStdinSeesNoEndOfFileAndTerminateEndsIt) {
  // The parent never writes to the stdin pipe and keeps it open, so read blocks and "read
  // returned" is never printed.
  auto started = startScript("echo ready; read line; echo \"read returned $?\"");
  ASSERT_TRUE(started.has_value()) << problemText(started.error());
  ASSERT_TRUE(pumpUntilOutputHas("ready\n"));
  (*started)->terminate();
  ASSERT_TRUE(pumpUntilEnd());
  // SIGKILL is 9, so the end reports 137.
  EXPECT_EQ(*exitCode, 128 + SIGKILL);
  EXPECT_EQ(output, "ready\n") << "stdin must stay open and silent";
}

TEST_F(SystemProcessesTest, SuspendHaltsTheWholeGroupAndResumeContinuesIt) {
  // Only shell builtins in the loop: a stop that lands while the shell waits for a freshly
  // forked "sleep" leaves the shell blocked in vfork (state D), never showing T.
  auto started = startScript(
      "echo $$; i=0; while :; do echo tick$i; i=$((i+1)); j=0;"
      " while [ $j -lt 3000 ]; do j=$((j+1)); done; done");
  ASSERT_TRUE(started.has_value()) << problemText(started.error());
  // Waiting for tick3 makes sure the loop is running before the stop.
  ASSERT_TRUE(pumpUntilOutputHas("tick3\n"));
  const pid_t pid = firstNumber();

  (*started)->suspend();
  // SIGSTOP goes to the whole group, and /proc then shows 'T'.
  ASSERT_TRUE(pumpUntil([&] { return processState(pid) == 'T'; }));
  // The first quiet spell drains what was written before the stop. The second must add nothing.
  pumpUntilQuiet();
  const size_t frozenSize = output.size();
  pumpUntilQuiet();
  EXPECT_EQ(output.size(), frozenSize) << "a suspended child kept writing";
  EXPECT_EQ(processState(pid), 'T');

  (*started)->resume();
  ASSERT_TRUE(pumpUntil([&] { return output.size() > frozenSize + 20; }));
  EXPECT_NE(processState(pid), 'T');

  (*started)->terminate();
  ASSERT_TRUE(pumpUntilEnd());
  EXPECT_EQ(*exitCode, 128 + SIGKILL);
}

TEST_F(SystemProcessesTest, TerminateWhileSuspendedStillDeliversTheEnd) {
  // exec turns the shell into sleep under the same id, so the printed id is the process that gets
  // stopped and killed. SIGKILL also ends a stopped process.
  auto started = startScript("echo $$; exec sleep 30");
  ASSERT_TRUE(started.has_value()) << problemText(started.error());
  ASSERT_TRUE(pumpUntilOutputHas("\n"));
  (*started)->suspend();
  ASSERT_TRUE(pumpUntil([&] { return processState(firstNumber()) == 'T'; }));
  (*started)->terminate();
  ASSERT_TRUE(pumpUntilEnd());
  EXPECT_EQ(*exitCode, 128 + SIGKILL);
}

TEST_F(SystemProcessesTest, GrandchildHoldingThePipeDoesNotHoldBackTheEnd) {
  // The background sleep inherits the pipe's write end. The reader must stop once the shell has
  // been reaped and the pipe is drained, rather than wait 30 s for end of file.
  auto started = startScript("sleep 30 & echo $!");
  ASSERT_TRUE(started.has_value()) << problemText(started.error());
  ASSERT_TRUE(pumpUntilEnd());
  EXPECT_EQ(*exitCode, 0);
  const pid_t grandchild = firstNumber();
  ASSERT_GT(grandchild, 0);
  // Cleans up the grandchild, which the child's end did not kill.
  kill(grandchild, SIGKILL);
}

TEST_F(SystemProcessesTest, DestroyingARunningChildKillsItAndSilencesItsQueuedCallbacks) {
  // Two megabytes keep chunks queued on the dispatcher at the moment of destruction. exec sleep
  // keeps the child alive until then.
  auto started = startScript("echo $$; head -c 2000000 /dev/zero | tr '\\0' x; exec sleep 30");
  ASSERT_TRUE(started.has_value()) << problemText(started.error());
  ASSERT_TRUE(pumpUntilOutputHas("\n"));
  const pid_t pid = firstNumber();
  ASSERT_TRUE(pumpUntil([&] { return output.size() > 10000; }));
  // Destroying the child kills its group, joins both threads and reaps it before returning, so
  // /proc no longer lists it right afterwards.
  started->reset();
  const size_t sizeAtDestruction = output.size();
  EXPECT_EQ(processState(pid), 0) << "the child outlived its object";
  pumpUntilQuiet();
  // Posts already queued find the shared callbacks marked dead and run nothing.
  EXPECT_EQ(output.size(), sizeAtDestruction) << "a callback ran after destruction";
  EXPECT_FALSE(exitCode.has_value());
}

TEST_F(SystemProcessesTest, ChildCanBeDestroyedFromItsOwnCallbacks) {
  for (const bool fromEnd : {false, true}) {
    SCOPED_TRACE(fromEnd ? "from the end callback" : "from an output callback");
    std::unique_ptr<ChildProcess> child;
    int outputCalls = 0;
    bool ended = false;
    ProcessCallbacks callbacks;
    callbacks.onOutput = [&](std::string_view) {
      ++outputCalls;
      // After the reset, output that was already queued must be dropped, so only this one call is
      // counted.
      if (!fromEnd) child.reset();
    };
    callbacks.onEnd = [&](int) {
      ended = true;
      child.reset();
    };
    // The endless loop keeps chunks flowing when the reset happens. "echo done" ends quickly, so
    // the reset comes from the end callback.
    const std::string script = fromEnd ? "echo done" : "while :; do echo spam; done";
    auto started = processes.start({{"/bin/sh", "-c", script}, {}, false}, std::move(callbacks));
    ASSERT_TRUE(started.has_value()) << problemText(started.error());
    child = std::move(*started);
    ASSERT_TRUE(pumpUntil([&] { return child == nullptr; }));
    pumpUntilQuiet();
    EXPECT_EQ(ended, fromEnd);
    if (!fromEnd) {
      EXPECT_EQ(outputCalls, 1) << "output kept arriving after destruction";
    }
  }
}

TEST_F(SystemProcessesTest, ChildrenOutliveTheThreadsThatStartedThem) {
  // The kernel ties a child's parent-death signal to the thread that forked it. Several short
  // lived threads start a child each at the same moment; every child must live on after its
  // thread is gone and end only by the signal the test sends.
  struct Started {
    pid_t threadId = 0;
    StartResult result;
    std::string output;
    std::optional<int> exitCode;
  };
  std::array<Started, 3> children;
  std::vector<std::thread> threads;
  for (Started& started : children) {
    threads.emplace_back([&] {
      // The thread id is recorded so the test can later watch this thread leave /proc.
      started.threadId = gettid();
      ProcessCallbacks callbacks;
      callbacks.onOutput = [&started](std::string_view chunk) { started.output += chunk; };
      callbacks.onEnd = [&started](int code) { started.exitCode = code; };
      // The fork happens on the spawner thread, which outlives this short-lived thread, so the
      // child's parent-death signal is not tied to this thread.
      started.result = processes.start({{"/bin/sh", "-c", "echo $$; exec sleep 30"}, {}, false},
                                       std::move(callbacks));
    });
  }
  for (std::thread& thread : threads) thread.join();

  for (Started& started : children) {
    ASSERT_TRUE(started.result.has_value()) << problemText(started.result.error());
    // join returns before the kernel is done with the thread; once the thread has left /proc,
    // any parent-death signal tied to it has been sent.
    const std::filesystem::path task = "/proc/self/task/" + std::to_string(started.threadId);
    ASSERT_TRUE(pumpUntil([&] { return !std::filesystem::exists(task); }));
  }
  for (Started& started : children) {
    ASSERT_TRUE(pumpUntil([&] {
      return started.output.find('\n') != std::string::npos || started.exitCode.has_value();
    }));
    ASSERT_FALSE(started.exitCode.has_value()) << "the child died with the thread that started it";
    // SIGTERM is sent to the printed shell id, which became sleep through exec.
    ASSERT_EQ(kill(static_cast<pid_t>(std::stol(started.output)), SIGTERM), 0);
  }
  for (Started& started : children) {
    ASSERT_TRUE(pumpUntil([&] { return started.exitCode.has_value(); }));
    // 128 + SIGTERM (15) = 143. Any other code means something else killed the child.
    EXPECT_EQ(*started.exitCode, 128 + SIGTERM) << "the child was ended by another signal";
  }
}

}  // namespace

// Catches a program started to live on that dies with the object that started it, runs in the
// wrong folder, or shares this program's session (and so its terminal's hang-up).
TEST(PosixDetachedProgramTest, RunsInItsFolderAndSessionAndOutlivesItsStarter) {
  TempFolder folder;
  // The script waits for "go", which is made only after the starter is destroyed. It writes
  // ran.tmp first and then renames it, so the polling loop below never reads a half-written file.
  // Field 6 of stat is the session id.
  const std::string script =
      "while [ ! -e go ]; do sleep 0.01; done; pwd > ran.tmp; echo $$ >> ran.tmp; "
      "cut -d' ' -f6 /proc/$$/stat >> ran.tmp; mv ran.tmp ran";
  {
    QueueDispatcher ui;
    SystemProcesses processes(ui);
    const std::expected<void, Problem> started =
        processes.startDetached({{"/bin/sh", "-c", script}, folder.path().string(), false});
    EXPECT_TRUE(started.has_value()) << problemText(started.error());
  }
  // The starter and its dispatcher are already gone at this point, so a running script proves the
  // program outlived them.
  std::ofstream(folder.file("go")) << "";
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (!std::filesystem::exists(folder.file("ran")) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(10ms);
  }
  std::ifstream ran(folder.file("ran"));
  std::string workdir;
  pid_t pid = 0;
  pid_t session = -1;
  std::getline(ran, workdir);
  ran >> pid >> session;
  // The id stays 0 when "ran" never appeared before the deadline.
  ASSERT_NE(pid, 0) << "the program did not run on after its starter was gone";
  EXPECT_EQ(std::filesystem::canonical(workdir), std::filesystem::canonical(folder.path()));
  EXPECT_EQ(session, pid) << "the program leads a session of its own";
}

TEST(PosixDetachedProgramTest, AProgramThatCannotStartIsReported) {
  TempFolder folder;
  QueueDispatcher ui;
  SystemProcesses processes(ui);
  struct Case {
    const char* name;
    std::vector<std::string> argv;
    std::string reasonPart;
  } cases[] = {{"missing program", {folder.file("missing")}, "No such file"},
               {"missing program on the PATH", {"vc-no-such-program-anywhere"}, "not installed"},
               {"empty argv", {}, "no program"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::expected<void, Problem> started = processes.startDetached({c.argv, {}, false});
    ASSERT_FALSE(started.has_value());
    const std::string reason = problemText(started.error());
    EXPECT_NE(reason.find(c.reasonPart), std::string::npos) << reason;
  }
}

// Catches a detached program whose exit status is lost or mangled: the desktop's openers tell
// their failures only by how they exit.
TEST_F(SystemProcessesTest, ADetachedProgramTellsItsExitStatus) {
  // Each status comes back through the reaping thread, which posts exitCodeOf of the wait status
  // to the dispatcher while the starter still lives.
  for (const int status : {0, 3, 4}) {
    SCOPED_TRACE(status);
    std::optional<int> told;
    const std::expected<void, Problem> started =
        processes.startDetached({{"/bin/sh", "-c", "exit " + std::to_string(status)}, {}, false},
                                [&told](int code) { told = code; });
    ASSERT_TRUE(started.has_value()) << problemText(started.error());
    ASSERT_TRUE(pumpUntil([&] { return told.has_value(); }));
    EXPECT_EQ(*told, status);
  }
}
