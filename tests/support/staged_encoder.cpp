/*
 * Runs a conversion record with the staged encoder, handling the dispatcher's events until the
 * runner reports that the run ended.
 */
#include "tests/support/staged_encoder.h"

#include <chrono>

#include "tests/support/test_env.h"

using namespace std::chrono_literals;

std::optional<int> runStagedEncoder(ConversionRunner& runner, QueueDispatcher& ui,
                                    intputrec record) {
  std::optional<int> exitCode;
  // exitCode stays empty until this callback runs, which is how the loop below knows the run has
  // ended.
  runner.onRunEnded = [&](int code) { exitCode = code; };
  record.exefile = stagedProgramFolder() + "register.dat";
  record.workdir = stagedProgramFolder();
  if (!runner.start(record)) return std::nullopt;
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  // Handles events in 50 ms steps for at most 60 seconds.
  while (!exitCode && std::chrono::steady_clock::now() < deadline) {
    ui.waitAndProcessEventsFor(50ms);
  }
  return exitCode;
}
