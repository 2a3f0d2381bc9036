#pragma once

#include "preview/library/playback_clock.h"
#include "preview/library/timeline.h"

/// The clocks a playback keeps time by: the sound's, set by the device as it plays, and the
/// system's, which runs on its own where there is no sound and stands in for the sound's
/// until a new timeline's first sound is heard.
struct MasterClock {
  PlaybackClock sound;
  PlaybackClock system;
  bool hasSound = false;

  /// The position on the current timeline at monotonic time `now`, never before its start.
  double position(const TimelineStart& start, double now) const;
  /// The sound's position, when it is heard on this timeline.
  std::optional<double> soundPosition(const TimelineStart& start, double now) const;
  void setPaused(bool paused, double now);
};
