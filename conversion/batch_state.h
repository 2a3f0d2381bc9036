#pragma once

#include <cstdint>
#include <string>

/// The state of a batch, shared by the runner (which reads it for progress and changes it when
/// the user stops) and the batch driver (which owns the batch's course).
struct BatchState {
  bool converting = false;   ///< true from the start of a batch until its end or a stop
  int32_t currentRow = -1;   ///< row whose job runs; no row of the list when no batch job runs
  int32_t finishAction = 0;  ///< 0 do nothing, 1 open the output folder, 2 shut down
  std::string outputFolder;  ///< folder of the latest job start, always ending in '/'
};
