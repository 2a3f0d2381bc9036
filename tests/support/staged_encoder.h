#pragma once

#include <optional>

#include "conversion/intputrec.h"
#include "conversion/runner.h"
#include "platform/queue_dispatcher.h"

/// Runs `record` with the staged encoder (register.dat) until it ends, handling the runner's
/// events on `ui`: its exit code, or nothing when it could not start or did not end within a
/// minute.
std::optional<int> runStagedEncoder(ConversionRunner& runner, QueueDispatcher& ui,
                                    intputrec record);
