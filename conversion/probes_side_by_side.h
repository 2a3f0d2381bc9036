#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "conversion/media_probe.h"
#include "platform/dispatcher.h"
#include "platform/process.h"

/// What a run of probes side by side asks of its caller about the sources, each named by its
/// index. Every step runs on the user-interface thread.
struct ProbeSteps {
  /// The probe to run for a source, or nothing when the source is settled without one (a check
  /// before the encoder already refused it).
  std::function<std::optional<ProbeRequest>(size_t source)> request;
  /// A probe of a source ended: true settles the source, false probes it again (its request is
  /// asked for once more).
  std::function<bool(size_t source, const MediaProbe& probe)> ended;
  /// A settled source is taken, after every source before it. False ends the run at once: no
  /// later source is taken, and the probes still running are ended.
  std::function<bool(size_t source)> take;
  /// Asked before a source starts: true once no further source is to start. The probes already
  /// running still end and are taken.
  std::function<bool()> stopped;
};

/// How many probes run at once by default: one per processor core, at least one.
int probesPerCore();

/// Probes the sources 0 to `count` - 1, at most `width` (at least one) at once, each by its own
/// media probe and encoder process, and takes them in the order of their index whatever order
/// their probes end in. Processes events while it waits. Returns once every started source is
/// taken, or once `take` said to end. User-interface thread only.
void probeSideBySide(Processes& processes, Dispatcher& ui, size_t count, int width,
                     const ProbeSteps& steps);
