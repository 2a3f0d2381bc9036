#pragma once

#include <atomic>
#include <optional>

#include "preview/library/playback_clock.h"
#include "preview/library/timeline.h"

/// The clock a playback keeps time by. Where there is sound, the sound's clock, set by the
/// device as it plays: pictures wait for it, and until a timeline's first sound is heard the
/// position stays at the timeline's start. Without sound, or on a timeline where the sound
/// ended unheard, the system clock, started by the timeline's first picture.
struct MasterClock {
  PlaybackClock sound;
  PlaybackClock system;
  bool hasSound = false;
  /// The serial whose sound ended before any was heard.
  std::atomic<int> silentSerial{-1};

  /// The position on the current timeline at monotonic time `now`, never before its start.
  double position(const TimelineStart& start, double now) const;
  /// The sound's position, when it is heard on this timeline.
  std::optional<double> soundPosition(const TimelineStart& start, double now) const;
  /// The timeline's sound ended unheard: the system clock takes over from where it stands.
  void soundEndedUnheard(const TimelineStart& start, double now);
  void setPaused(bool paused, double now);
};
