#pragma once

#include <cstdint>
#include <string>

#include "model/observers.h"

/// What of a batch's course changed.
enum class BatchChange { Converting, CurrentRow, FinishAction, FilesAtOnce };

/// The state of a batch, shared by the runner (which reads it for progress and changes it when
/// the user stops) and the batch driver (which owns the batch's course). The course (whether a
/// batch converts, which row runs) changes through the setters, which tell the observers of
/// each real change. The finish action and the files at once are settings the user stores through
/// their setters, which tells every store, also of the same action: the settings dialog's OK is
/// answered each time. The output folder is a setting the window keeps.
struct BatchState {
  bool converting = false;  ///< true from the start of a batch until its end or a stop
  /// The row whose job started last (several may run at once); no row of the list when no
  /// batch job runs.
  int32_t currentRow = -1;
  int32_t finishAction = 0;  ///< 0 do nothing, 1 open the output folder, 2 shut down
  int32_t filesAtOnce = 1;   ///< jobs converting at once; 0 one per processor core
  std::string outputFolder;  ///< folder of the latest job start, always ending in '/'
  Observers<BatchChange> observers;

  void setConverting(bool value);
  void setCurrentRow(int32_t row);
  void setFinishAction(int32_t action);
  void setFilesAtOnce(int32_t count);
};

/// How many jobs a batch converts at once for the setting `filesAtOnce`: 0 means one per
/// processor core; a count below 0 is taken as 1.
int filesAtOnceFor(int32_t filesAtOnce);
