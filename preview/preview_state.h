#pragma once

#include <string>

/// The preview's run state, one per process, owned by the main window. Every field is read
/// and written on the user-interface thread; the playback position, which the preview
/// library reports from its own threads, is kept apart by the controller.
struct PreviewState {
  bool active = false;           ///< a preview plays (or is paused)
  bool paused = false;           ///< the preview is paused
  bool dragging = false;         ///< a seek bar is held
  bool trimWindowOpen = false;   ///< the trim window shows the preview on its own elements
  int currentIndex = 0;          ///< the job-list row the preview belongs to
  bool waitingForStart = false;  ///< no tick has yet seen the playback move
  int startOffset = 0;           ///< the position, rounded, when the playback was first seen
  double lastElapsed = 0;        ///< position less the start offset at the previous tick
  int elapsed = 0;               ///< `lastElapsed` rounded
  double seekFloor = 0;          ///< the displays wait until `elapsed` reaches this
  int stallCount = 0;            ///< ticks that found the playback stuck, over the process
  std::string sourcePath;        ///< the file the playback plays
};
