#include "preview/library/master_clock.h"

#include <algorithm>

double MasterClock::position(const TimelineStart& start, double now) const {
  const std::optional<double> heard = soundPosition(start, now);
  const double position = heard ? *heard : system.read(now, start.serial).value_or(start.position);
  return std::max(position, start.position);
}

std::optional<double> MasterClock::soundPosition(const TimelineStart& start, double now) const {
  if (!hasSound) return std::nullopt;
  return sound.read(now, start.serial);
}

void MasterClock::setPaused(bool paused, double now) {
  sound.setPaused(paused, now);
  system.setPaused(paused, now);
}
