#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/preview_engine.h"
#include "platform/queue_dispatcher.h"
#include "platform/system_files.h"
#include "platform/system_processes.h"
#include "shell/main_window.h"
#include "tests/support/fake_encoder.h"
#include "tests/support/fake_files.h"
#include "tests/support/fake_processes.h"
#include "tests/support/fake_seams.h"
#include "tests/support/test_env.h"

/// Real child processes and the disk: what the window's own tests run on.
struct RealWorld {
  explicit RealWorld(Dispatcher& ui) : processes(ui) {}
  /// Nothing to prepare: the program folder is on the disk.
  void prepare(const std::string& /*programFolder*/) {}

  SystemProcesses processes;
  SystemFiles files;
};

/// Files in memory and an encoder that answers from them, starting no process: what the
/// window core's tests run on. The program folder's bitmaps are mirrored into the files when
/// a window is created; the settings and texts are still read from the disk.
struct FakeWorld {
  explicit FakeWorld(Dispatcher& ui) : encoder(ui, processes, files) {}
  void prepare(const std::string& programFolder) {
    files.mirror((std::filesystem::path(programFolder) / "images").string());
  }

  FakeProcesses processes;
  FakeFiles files;
  FakeEncoder encoder;
};

/// What a test of the main window needs: the processes and files of `World`, whose events
/// reach the user-interface thread through `UiDispatcher` (a plain queue for the core's tests,
/// Qt's event loop for the window's), fakes for everything else, and a private home folder
/// whose settings live in home + ".config/videoconverter/" and whose kept job list lives in
/// home + ".local/state/videoconverter/".
template <typename UiDispatcher, typename World>
struct BasicWindowFixture {
  /// With `engine` the window previews through it, and with `clock` its timers run on it;
  /// without, nothing is played and the timers tick only when a test fires them.
  explicit BasicWindowFixture(PreviewEngine* engine = nullptr, Timers* clock = nullptr)
      : previewEngine(engine != nullptr ? engine : &preview),
        timerSeam(clock != nullptr ? clock : &timers) {}

  TempFolder home;
  UiDispatcher dispatcher;
  World world{dispatcher};
  FakeShell shell;
  FakePrompter prompter;
  FakeDialogs dialogs;
  FakeTray tray;
  FakeTimers timers;
  NullPreviewEngine preview;
  FakeSleepInhibitor sleep;
  FakeNotifier notifier;
  PreviewEngine* previewEngine;
  Timers* timerSeam;

  Seams seams() {
    return Seams{dispatcher, world.processes, world.files,    shell, prompter, dialogs,
                 tray,       *timerSeam,      *previewEngine, sleep, notifier};
  }

  /// Handles the queued events, and those they queue, until none is left: with the fake
  /// encoder every child's output and end are among them.
  void runQueued() {
    while (dispatcher.waitAndProcessEventsFor(std::chrono::milliseconds(0))) {
    }
  }

  UserFolders folders() const {
    const std::string folder = home.path().string() + "/";
    return UserFolders{folder, folder + ".config/videoconverter/",
                       folder + ".local/state/videoconverter/"};
  }

  /// A window created as the program creates it, under `executable`'s name, running from
  /// `programFolder` (the staged program folder unless given).
  std::unique_ptr<Tfm_main> create(const std::string& executable = "videoconverter",
                                   Persistence persistence = Persistence::None,
                                   const std::string& programFolder = stagedProgramFolder()) {
    world.prepare(programFolder);
    return std::make_unique<Tfm_main>(seams(), programPathsFor(programFolder, executable),
                                      folders(), persistence);
  }
};

/// The core's window tests pump the queue themselves and start no process.
using WindowFixture = BasicWindowFixture<QueueDispatcher, FakeWorld>;
/// The end-to-end tests of the window core: the real encoder on the disk.
using RealWindowFixture = BasicWindowFixture<QueueDispatcher, RealWorld>;
