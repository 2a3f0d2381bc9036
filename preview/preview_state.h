#pragma once

/// The preview's run state as the rest of the window reads it.
struct PreviewState {
  bool active = false;    ///< a preview plays (or is paused)
  bool paused = false;    ///< the preview is paused
  bool dragging = false;  ///< a seek bar is held
  bool trimWindowOpen = false;
  int currentIndex = -1;  ///< the job-list row the preview shows
};
