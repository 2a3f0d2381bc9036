#pragma once

#include <string>

#include "model/observers.h"

/// What of the preview's run state changed.
enum class PreviewChange { Active, Paused, TrimWindowOpen, CurrentIndex };

/// The preview's run state, one per process, owned by the main window. Every field is read
/// and written on the user-interface thread; the playback position, which the preview
/// library reports from its own threads, is kept apart by the controller. The fields others
/// follow (whether a preview plays or is paused, whether the trim window shows it, which row it
/// belongs to) change through the setters, which tell the observers of each real change; the
/// rest is the controller's bookkeeping.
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
  Observers<PreviewChange> observers;

  void setActive(bool value);
  void setPaused(bool value);
  void setTrimWindowOpen(bool value);
  void setCurrentIndex(int row);
};
