/*
 * Tests SystemProcesses on Windows by starting a helper child program in named modes and pumping a
 * QueueDispatcher the way the user-interface thread would. The fixture's callbacks gather output
 * and the exit code into its fields, and flag any chunk that arrives after the end or any second
 * end. Each test starts children, pumps until a condition holds, and checks the output, the exit
 * status, the order of delivery, suspension, termination, the job's hold on grandchildren and
 * detached programs.
 */
#include <windows.h>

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
#include "platform/system_processes.h"
#include "platform/utf8_path.h"
#include "platform/wide_text.h"
#include "platform/windows_handle.h"
#include "tests/support/process_state.h"
#include "tests/support/test_env.h"

namespace {

using namespace std::chrono_literals;

/// The status a terminated child reports on every system (128 + SIGKILL).
constexpr int kTerminated = 137;

/// Starts the test child program (tests/child_program_win.cpp) in its modes and pumps the
/// dispatcher the way the user-interface thread would.
class WindowsProcessesTest : public ::testing::Test {
 protected:
  // Each call wires fresh callbacks into the shared fields; callers that loop over cases must
  // clear `output` and `exitCode` themselves first.
  StartResult start(std::vector<std::string> argv, std::string workdir = {},
                    bool idlePriority = false) {
    ProcessCallbacks callbacks;
    callbacks.onOutput = [this](std::string_view chunk) {
      // Once `exitCode` is set the end has been delivered, so a chunk arriving now breaks the rule
      // that the end is always the last thing delivered.
      if (exitCode) outputAfterEnd = true;
      output += chunk;
    };
    callbacks.onEnd = [this](int code) {
      // A set `exitCode` here means onEnd was posted twice for one child.
      if (exitCode) endedTwice = true;
      exitCode = code;
    };
    return processes.start({std::move(argv), std::move(workdir), idlePriority},
                           std::move(callbacks));
  }

  /// The child program in `mode` with these arguments.
  static std::vector<std::string> childArgv(const std::string& mode,
                                            std::vector<std::string> arguments = {}) {
    // The argv is the child's path, the mode, then the arguments; childArgv("exit", {"0"}) gives
    // {VC_TEST_CHILD, "exit", "0"}.
    std::vector<std::string> argv{VC_TEST_CHILD, mode};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return argv;
  }

  /// Pumps events until `condition` holds. The deadline only keeps a broken build from hanging
  /// the suite; no result depends on it.
  [[nodiscard]] bool pumpUntil(const std::function<bool()>& condition) {
    // Sixty seconds is far past any expected run, so a false return means a hang, not a slow
    // child.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      // Each step runs queued callbacks for at most 100 ms, then the condition is checked again.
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
    // The loop ends on the first 300 ms wait that returns false, i.e. one with nothing to run.
    while (ui.waitAndProcessEventsFor(300ms)) {
    }
  }

  /// The first whole number the child printed on a line of its own, e.g. its process id.
  DWORD firstNumber() const { return static_cast<DWORD>(std::stoul(output)); }

  // `ui` is declared before `processes`, so it is built first and destroyed last; `processes`
  // keeps a reference to it and its children post to it.
  QueueDispatcher ui;
  SystemProcesses processes{ui};
  std::string output;
  // Empty until onEnd runs; the pump helpers read it to know a child has ended.
  std::optional<int> exitCode;
  bool outputAfterEnd = false;
  bool endedTwice = false;
};

TEST_F(WindowsProcessesTest, ArgumentsArriveIntact) {
  // Blanks, quotes, backslashes before quotes and at the end, an empty string, non-ASCII text and
  // shell characters must all come through windowsCommandLine unchanged.
  const std::vector<std::string> arguments = {
      "with blank",         "double\"quote",  "single'quote", "$HOME and %PATH%",
      "tab\there",          "-leading",       "--",           "",
      "ünïcødé ŝpace 日本", "back\\slash *?", "trailing\\",   "quote\\\"after backslash",
      "a & b | c > d",
  };
  auto started = start(childArgv("args", arguments));
  ASSERT_TRUE(started.has_value()) << problemText(started.error());
  ASSERT_TRUE(pumpUntilEnd());
  std::string expected;
  // Brackets make an empty argument visible: "" becomes "[]" and "with blank" becomes "[with
  // blank]".
  for (const auto& argument : arguments) expected += "[" + argument + "]";
  EXPECT_EQ(output, expected);
  EXPECT_EQ(*exitCode, 0);
}

TEST_F(WindowsProcessesTest, OutputAndErrorsShareOnePipeInWritingOrder) {
  auto started = start(childArgv("out-err"));
  ASSERT_TRUE(started.has_value()) << problemText(started.error());
  ASSERT_TRUE(pumpUntilEnd());
  // Standard output and standard error share one pipe, so the lines arrive in the order the child
  // wrote them.
  EXPECT_EQ(output, "out1\nerr1\nout2\nerr2\n");
}

TEST_F(WindowsProcessesTest, EndCarriesTheExitCodeAfterAllOutput) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    int expected;
  };
  // "300" checks that an exit code above 255 is not cut to a byte; "3000" gives enough output that
  // it crosses many reads before the end.
  const Case cases[] = {
      {"success", {"1", "0"}, 0},
      {"failure", {"1", "3"}, 3},
      {"larger than a byte", {"1", "300"}, 300},
      {"much output before the end", {"3000", "0"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    output.clear();
    exitCode.reset();
    auto started = start(childArgv("lines", c.arguments));
    ASSERT_TRUE(started.has_value()) << problemText(started.error());
    ASSERT_TRUE(pumpUntilEnd());
    EXPECT_EQ(*exitCode, c.expected);
    EXPECT_FALSE(output.empty()) << "output must be delivered before the end";
    // Pumping on after the end gives any late chunk or second end the chance to set its flag.
    pumpUntilQuiet();
    EXPECT_FALSE(outputAfterEnd);
    EXPECT_FALSE(endedTwice);
  }
  // `output` is cleared only at the start of each case, so after the loop it holds the last case,
  // the 3000-line one.
  EXPECT_NE(output.find("line2999\n"), std::string::npos) << "the last chunk was lost";
}

TEST_F(WindowsProcessesTest, ChildThatCannotStartIsReportedNotRun) {
  TempFolder folder;
  const std::string notExecutable = folder.file("plain.txt");
  // The file exists but is not a program, so the start fails at CreateProcessW rather than in
  // checkOptions.
  std::ofstream(pathFromUtf8(notExecutable)) << "echo hi\n";
  struct Case {
    const char* name;
    std::vector<std::string> argv;
    std::string workdir;
    std::string reasonPart;
  };
  // Each case must fail in start() itself, with a reason containing `reasonPart`; the empty argv
  // and the working-folder cases are caught by checkOptions before any process is made.
  const Case cases[] = {
      {"missing program", {folder.file("missing.exe")}, {}, "No such file"},
      {"missing program on PATH", {"vc-no-such-program-anywhere"}, {}, "No such file"},
      {"not a program", {notExecutable}, {}, "cannot run"},
      {"bad working folder", childArgv("exit", {"0"}), folder.file("gone"), "working folder"},
      {"working folder is a file", childArgv("exit", {"0"}), notExecutable, "working folder"},
      {"empty argv", {}, {}, "no program"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto started = start(c.argv, c.workdir);
    ASSERT_FALSE(started.has_value());
    EXPECT_NE(problemText(started.error()).find(c.reasonPart), std::string::npos)
        << problemText(started.error());
  }
  // No callback may ever arrive for a start that failed.
  pumpUntilQuiet();
  EXPECT_TRUE(output.empty());
  EXPECT_FALSE(exitCode.has_value()) << "a child that never ran has no end";
}

TEST_F(WindowsProcessesTest, ChildRunsInItsFolderAndPriorityWithAnOpenStdinPipe) {
  TempFolder parent;
  // A non-ASCII name with a blank exercises the UTF-8 to wide conversion of the working folder.
  const std::string folder = parent.file("f\u00f6lder with blank");
  std::filesystem::create_directory(pathFromUtf8(folder));
  for (const bool idle : {false, true}) {
    SCOPED_TRACE(idle ? "idle priority" : "default priority");
    output.clear();
    exitCode.reset();
    auto started = start(childArgv("where"), folder, idle);
    ASSERT_TRUE(started.has_value()) << problemText(started.error());
    ASSERT_TRUE(pumpUntilEnd());
    std::istringstream lines(output);
    std::string workdir;
    DWORD priority = 0;
    std::string input;
    std::getline(lines, workdir);
    // The child's first line is its working folder; the priority class and a word naming its stdin
    // follow, and the test expects that word to be "pipe".
    lines >> priority >> input;
    EXPECT_EQ(pathFromUtf8(workdir).lexically_normal(), pathFromUtf8(folder).lexically_normal());
    // The idle class is set by launch while the child is still suspended, so the child sees it
    // from its first instruction.
    EXPECT_EQ(priority, idle ? IDLE_PRIORITY_CLASS : NORMAL_PRIORITY_CLASS);
    EXPECT_EQ(input, "pipe");
  }
}

TEST_F(WindowsProcessesTest, ChildReadingStdinSeesNoEndOfFileAndTerminateEndsIt) {
  auto started = start(childArgv("read-stdin"));
  ASSERT_TRUE(started.has_value()) << problemText(started.error());
  // Waiting for "ready" makes sure the child is already blocked reading stdin when terminate()
  // runs.
  ASSERT_TRUE(pumpUntilOutputHas("ready\n"));
  (*started)->terminate();
  ASSERT_TRUE(pumpUntilEnd());
  // 137 is 128 + 9, the status terminate() gives on every system.
  EXPECT_EQ(*exitCode, kTerminated);
  // Only "ready" may appear: the open, never-written stdin pipe delivers neither data nor
  // end-of-file.
  EXPECT_EQ(output, "ready\n") << "stdin must stay open and silent";
}

TEST_F(WindowsProcessesTest, SuspendHaltsEveryThreadAndResumeContinues) {
  auto started = start(childArgv("ticks"));
  ASSERT_TRUE(started.has_value()) << problemText(started.error());
  ASSERT_TRUE(pumpUntilOutputHas("tick3\n"));

  (*started)->suspend();
  // The first quiet pump drains what was already in the pipe when suspend() ran; only the second
  // measures whether the child still writes.
  pumpUntilQuiet();
  const size_t frozenSize = output.size();
  pumpUntilQuiet();
  EXPECT_EQ(output.size(), frozenSize) << "a suspended child kept writing";

  (*started)->resume();
  // Growth of more than 20 bytes shows the threads suspend() halted are running again.
  ASSERT_TRUE(pumpUntil([&] { return output.size() > frozenSize + 20; }));

  (*started)->terminate();
  ASSERT_TRUE(pumpUntilEnd());
  EXPECT_EQ(*exitCode, kTerminated);
}

TEST_F(WindowsProcessesTest, TerminateWhileSuspendedStillDeliversTheEnd) {
  auto started = start(childArgv("sleep"));
  ASSERT_TRUE(started.has_value()) << problemText(started.error());
  // The child's first line is its process id, read back below by firstNumber().
  ASSERT_TRUE(pumpUntilOutputHas("\n"));
  (*started)->suspend();
  (*started)->terminate();
  ASSERT_TRUE(pumpUntilEnd());
  EXPECT_EQ(*exitCode, kTerminated);
  // TerminateProcess ends the child even while suspend() holds its threads, and terminate() waits
  // for it, so the id names no live process.
  EXPECT_FALSE(processExists(static_cast<int>(firstNumber())));
}

TEST_F(WindowsProcessesTest, GrandchildHoldingThePipeDoesNotHoldBackTheEnd) {
  // The grandchild inherits the pipe's write end; the end is reported only because the reader
  // drains and stops once `wake_` is set, not when the pipe breaks.
  auto started = start(childArgv("grandchild", {}));
  ASSERT_TRUE(started.has_value()) << problemText(started.error());
  ASSERT_TRUE(pumpUntilEnd());
  EXPECT_EQ(*exitCode, 0);
  const DWORD grandchild = firstNumber();
  ASSERT_NE(grandchild, 0u);
  // Ends the grandchild the test left running; a failed open is ignored.
  const WindowsHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, grandchild));
  if (process) TerminateProcess(process.get(), 1);
}

TEST_F(WindowsProcessesTest, DestroyingARunningChildKillsItAndSilencesItsQueuedCallbacks) {
  auto started = start(childArgv("flood"));
  ASSERT_TRUE(started.has_value()) << problemText(started.error());
  ASSERT_TRUE(pumpUntilOutputHas("\n"));
  const DWORD id = firstNumber();
  ASSERT_TRUE(pumpUntil([&] { return output.size() > 10000; }));
  // Destruction terminates the child, marks the shared callbacks dead, joins both threads and
  // waits for the process before reset() returns.
  started->reset();
  const size_t sizeAtDestruction = output.size();
  EXPECT_FALSE(processExists(static_cast<int>(id))) << "the child outlived its object";
  pumpUntilQuiet();
  // Chunks queued before destruction still reach the dispatcher, but runIfAlive skips them.
  EXPECT_EQ(output.size(), sizeAtDestruction) << "a callback ran after destruction";
  EXPECT_FALSE(exitCode.has_value());
}

TEST_F(WindowsProcessesTest, ChildCanBeDestroyedFromItsOwnCallbacks) {
  for (const bool fromEnd : {false, true}) {
    SCOPED_TRACE(fromEnd ? "from the end callback" : "from an output callback");
    std::unique_ptr<ChildProcess> child;
    int outputCalls = 0;
    bool ended = false;
    ProcessCallbacks callbacks;
    callbacks.onOutput = [&](std::string_view) {
      ++outputCalls;
      // Destroying the child from inside its own callback joins the reader and the waiter while
      // the UI thread is still running the callback.
      if (!fromEnd) child.reset();
    };
    callbacks.onEnd = [&](int) {
      ended = true;
      child.reset();
    };
    auto started =
        processes.start({fromEnd ? childArgv("lines", {"1", "0"}) : childArgv("spam"), {}, false},
                        std::move(callbacks));
    ASSERT_TRUE(started.has_value()) << problemText(started.error());
    child = std::move(*started);
    ASSERT_TRUE(pumpUntil([&] { return child == nullptr; }));
    pumpUntilQuiet();
    EXPECT_EQ(ended, fromEnd);
    if (!fromEnd) {
      // Exactly one call: every chunk queued after the first finds the callbacks dead.
      EXPECT_EQ(outputCalls, 1) << "output kept arriving after destruction";
    }
  }
}

TEST_F(WindowsProcessesTest, ChildrenOutliveTheThreadsThatStartedThem) {
  struct Started {
    StartResult result;
    std::string output;
    std::optional<int> exitCode;
  };
  std::array<Started, 3> children;
  std::vector<std::thread> threads;
  for (Started& started : children) {
    // Each thread captures its own Started element by reference, so no two threads write the same
    // result.
    threads.emplace_back([&] {
      ProcessCallbacks callbacks;
      callbacks.onOutput = [&started](std::string_view chunk) { started.output += chunk; };
      callbacks.onEnd = [&started](int code) { started.exitCode = code; };
      started.result = processes.start({childArgv("sleep"), {}, false}, std::move(callbacks));
    });
  }
  // The threads that started the children have all exited before any child is checked.
  for (std::thread& thread : threads) thread.join();

  for (Started& started : children) {
    ASSERT_TRUE(started.result.has_value()) << problemText(started.result.error());
    ASSERT_TRUE(pumpUntil([&] {
      return started.output.find('\n') != std::string::npos || started.exitCode.has_value();
    }));
    ASSERT_FALSE(started.exitCode.has_value()) << "the child died with the thread that started it";
    const WindowsHandle process(
        OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(std::stoul(started.output))));
    ASSERT_TRUE(process);
    // Status 7, unlike 137, shows the end came from this test's TerminateProcess and nothing else.
    ASSERT_TRUE(TerminateProcess(process.get(), 7));
  }
  for (Started& started : children) {
    ASSERT_TRUE(pumpUntil([&] { return started.exitCode.has_value(); }));
    EXPECT_EQ(*started.exitCode, 7) << "the child was ended by someone else";
  }
}

// Catches an encoder that outlives a program that was killed: the job object, not the
// program's own code, must end it.
TEST_F(WindowsProcessesTest, TheEncoderOfAKilledProgramDoesNotOutliveIt) {
  // The child starts the encoder and prints its process id.
  auto started = start(childArgv("hold-encoder", {VC_FFMPEG}));
  ASSERT_TRUE(started.has_value()) << problemText(started.error());
  ASSERT_TRUE(
      pumpUntil([&] { return output.find('\n') != std::string::npos || exitCode.has_value(); }));
  ASSERT_FALSE(exitCode.has_value()) << output;
  const DWORD encoderId = firstNumber();
  ASSERT_NE(encoderId, 0u) << "the encoder was not found";
  const WindowsHandle encoder(OpenProcess(SYNCHRONIZE, FALSE, encoderId));
  ASSERT_TRUE(encoder);
  // A zero-timeout wait confirms the encoder is still running before the child is ended.
  ASSERT_EQ(WaitForSingleObject(encoder.get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));

  (*started)->terminate();
  ASSERT_TRUE(pumpUntilEnd());
  // The handle was opened before the end, so the wait watches this encoder even if its id is
  // reused.
  EXPECT_EQ(WaitForSingleObject(encoder.get(), 60'000), static_cast<DWORD>(WAIT_OBJECT_0))
      << "the encoder outlived the program that started it";
}

// Catches a program started to live on that dies with the object that started it (its job) or
// runs in the wrong folder.
TEST(WindowsDetachedProgramTest, RunsInItsFolderAndOutlivesItsStarter) {
  TempFolder parent;
  const std::string folder = parent.file("d\u00e9tach\u00e9 folder");
  std::filesystem::create_directory(pathFromUtf8(folder));
  {
    QueueDispatcher ui;
    SystemProcesses processes(ui);
    const std::expected<void, Problem> started =
        processes.startDetached({{VC_TEST_CHILD, "detached"}, folder, false});
    EXPECT_TRUE(started.has_value()) << problemText(started.error());
  }
  // The go file is made only after the starter is gone; the test expects the child to write "ran"
  // with its folder and id after that.
  std::ofstream(pathFromUtf8(folder) / "go") << "";
  const std::filesystem::path ranFile = pathFromUtf8(folder) / "ran";
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  // On a timeout `id` stays 0 and the assertion below fails.
  while (!std::filesystem::exists(ranFile) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(10ms);
  }
  std::ifstream ran(ranFile);
  std::string workdir;
  DWORD id = 0;
  std::getline(ran, workdir);
  ran >> id;
  ASSERT_NE(id, 0u) << "the program did not run on after its starter was gone";
  EXPECT_EQ(pathFromUtf8(workdir).lexically_normal(), pathFromUtf8(folder).lexically_normal());
}

TEST(WindowsDetachedProgramTest, AProgramThatCannotStartIsReported) {
  TempFolder folder;
  QueueDispatcher ui;
  SystemProcesses processes(ui);
  struct Case {
    const char* name;
    std::vector<std::string> argv;
    std::string reasonPart;
  } cases[] = {{"missing program", {folder.file("missing.exe")}, "No such file"},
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
TEST_F(WindowsProcessesTest, ADetachedProgramTellsItsExitStatus) {
  // The status reaches the callback only through the dispatcher, so it arrives only while the test
  // pumps.
  for (const int status : {0, 3, 4}) {
    SCOPED_TRACE(status);
    std::optional<int> told;
    const std::expected<void, Problem> started =
        processes.startDetached({childArgv("exit", {std::to_string(status)}), {}, false},
                                [&told](int code) { told = code; });
    ASSERT_TRUE(started.has_value()) << problemText(started.error());
    ASSERT_TRUE(pumpUntil([&] { return told.has_value(); }));
    EXPECT_EQ(*told, status);
  }
}

}  // namespace
