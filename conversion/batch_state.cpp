#include "conversion/batch_state.h"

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
