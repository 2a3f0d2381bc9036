#pragma once

#include <memory>
#include <string>

#include "platform/preview_engine.h"
#include "platform/process_posix.h"
#include "platform/queue_dispatcher.h"
#include "shell/main_window.h"
#include "tests/support/fake_seams.h"
#include "tests/support/test_env.h"

/// What a test of the main window needs: real child processes pumped through a queue on the
/// test's thread, fakes for everything else, and a private home folder whose settings live
/// in home + ".config/videoconverter/". The window runs from the staged program folder.
struct WindowFixture {
  TempFolder home;
  QueueDispatcher dispatcher;
  PosixProcesses processes{dispatcher};
  FakeShell shell;
  FakePrompter prompter;
  FakeDialogs dialogs;
  FakeTray tray;
  FakeTimers timers;
  NullPreviewEngine preview;

  UserFolders folders() const {
    const std::string folder = home.path().string() + "/";
    return UserFolders{folder, folder + ".config/videoconverter/"};
  }

  /// A window created as the program creates it, under `executable`'s name.
  std::unique_ptr<Tfm_main> create(const std::string& executable = "videoconverter",
                                   Persistence persistence = Persistence::None) {
    return std::make_unique<Tfm_main>(
        Seams{dispatcher, processes, shell, prompter, dialogs, tray, timers, preview},
        programPathsFor(stagedProgramFolder(), executable), folders(), persistence);
  }
};
