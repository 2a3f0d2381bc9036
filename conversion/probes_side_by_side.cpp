#include "conversion/probes_side_by_side.h"

#include <algorithm>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

/// One probe of the run and the source it probes now, if any.
struct Lane {
  std::unique_ptr<MediaProbe> probe;
  std::optional<size_t> source;
};

}  // namespace

int probesPerCore() {
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void probeSideBySide(Processes& processes, Dispatcher& ui, size_t count, int width,
                     const ProbeSteps& steps) {
  std::vector<Lane> lanes(
      std::clamp<size_t>(static_cast<size_t>(std::max(width, 1)), 1, std::max<size_t>(count, 1)));
  for (Lane& lane : lanes) lane.probe = std::make_unique<MediaProbe>(processes);
  std::vector<bool> settled(count, false);
  size_t next = 0;   // the first source not started yet
  size_t taken = 0;  // the first source not taken yet

  // Runs the probes of a source on a free lane until one runs or the source is settled. A
  // probe that ends as it starts (the encoder cannot be started) is settled at once, so the
  // next lane already knows of it.
  const auto begin = [&](Lane& lane, size_t source) {
    while (true) {
      const std::optional<ProbeRequest> request = steps.request(source);
      if (!request) break;
      // A lane is free only once its probe has ended, so the start is never refused as busy.
      lane.probe->start(*request);
      if (lane.probe->busy()) {
        lane.source = source;
        return;
      }
      if (steps.ended(source, *lane.probe)) break;
    }
    settled[source] = true;
  };

  while (true) {
    bool moved = false;
    for (Lane& lane : lanes) {
      if (!lane.source || lane.probe->busy()) continue;
      const size_t source = *std::exchange(lane.source, std::nullopt);
      if (steps.ended(source, *lane.probe)) {
        settled[source] = true;
      } else {
        begin(lane, source);
      }
      moved = true;
    }
    for (Lane& lane : lanes) {
      while (!lane.source && next < count && !steps.stopped()) {
        begin(lane, next++);
        moved = true;
      }
    }
    while (taken < next && settled[taken]) {
      if (!steps.take(taken++)) return;
      moved = true;
    }
    const bool running =
        std::ranges::any_of(lanes, [](const Lane& lane) { return lane.source.has_value(); });
    if (!running && taken == next && (next == count || steps.stopped())) return;
    // Whatever moved, the window's own events are handled between the steps.
    if (moved) {
      ui.processEvents();
    } else {
      ui.waitAndProcessEvents();
    }
  }
}
