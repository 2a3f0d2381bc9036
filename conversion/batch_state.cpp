/*
 * The course setters notify observers only on a real change, while the settings setters notify on
 * every store. filesAtOnceFor turns the setting into a job count of at least 1.
 */
#include "conversion/batch_state.h"

#include <algorithm>
#include <thread>

void BatchState::setConverting(bool value) {
  if (converting == value) return;
  converting = value;
  observers.notify(BatchChange::Converting);
}

void BatchState::setCurrentRow(int32_t row) {
  if (currentRow == row) return;
  currentRow = row;
  observers.notify(BatchChange::CurrentRow);
}

void BatchState::setFinishAction(int32_t action) {
  finishAction = action;
  observers.notify(BatchChange::FinishAction);
}

void BatchState::setFilesAtOnce(int32_t count) {
  filesAtOnce = count;
  observers.notify(BatchChange::FilesAtOnce);
}

int filesAtOnceFor(int32_t filesAtOnce) {
  // hardware_concurrency may return 0, so the core count is also floored at 1.
  if (filesAtOnce == 0) return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  return std::max(1, filesAtOnce);
}
