/*
 * Chooses between the sound and system clocks for each timeline and clamps the result to the
 * timeline's start.
 */
#include "preview/library/master_clock.h"

#include <algorithm>

double MasterClock::position(const TimelineStart& start, double now) const {
  std::optional<double> position = soundPosition(start, now);
  // With sound, the system clock counts only on the serial whose sound ended unheard; otherwise
  // the start position is held.
  if (!position && (!hasSound || silentSerial.load() == start.serial)) {
    position = system.read(now, start.serial);
  }
  return std::max(position.value_or(start.position), start.position);
}

std::optional<double> MasterClock::soundPosition(const TimelineStart& start, double now) const {
  if (!hasSound) return std::nullopt;
  return sound.read(now, start.serial);
}

void MasterClock::soundEndedUnheard(const TimelineStart& start, double now) {
  system.set(position(start, now), now, start.serial);
  silentSerial.store(start.serial);
}

void MasterClock::setPaused(bool paused, double now) {
  sound.setPaused(paused, now);
  system.setPaused(paused, now);
}
