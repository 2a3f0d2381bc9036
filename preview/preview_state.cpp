#include "preview/preview_state.h"

namespace {

/// Stores `value` in `field` and tells `change` when it differs from what was there.
template <typename T>
void assign(PreviewState& state, T& field, T value, PreviewChange change) {
  if (field == value) return;
  field = value;
  state.observers.notify(change);
}

}  // namespace

void PreviewState::setActive(bool value) {
  assign(*this, active, value, PreviewChange::Active);
}

void PreviewState::setPaused(bool value) {
  assign(*this, paused, value, PreviewChange::Paused);
}

void PreviewState::setTrimWindowOpen(bool value) {
  assign(*this, trimWindowOpen, value, PreviewChange::TrimWindowOpen);
}

void PreviewState::setCurrentIndex(int row) {
  assign(*this, currentIndex, row, PreviewChange::CurrentIndex);
}
