#pragma once

#include <atomic>

#include "preview/library/timeline.h"
#include "preview/library/wakeup.h"

/// The controls of one Play call, shared by its threads and by the callers of Seek, Pause and
/// Stop. Each thread that waits has its own wakeup.
struct PlaybackControls {
  PlaybackControls(double start, bool startPaused) : timeline(start), paused(startPaused) {}

  /// Wakes every waiting thread, as after a stop.
  void wakeAll() {
    demuxer.notify();
    presenter.notify();
    audioDecoder.notify();
    caller.notify();
  }

  Timeline timeline;
  std::atomic<bool> stop{false};
  std::atomic<bool> paused;
  std::atomic<bool> finished{false};  ///< everything has been played
  Wakeup demuxer;
  Wakeup presenter;
  Wakeup audioDecoder;
  Wakeup caller;  ///< the thread that runs Play
};
