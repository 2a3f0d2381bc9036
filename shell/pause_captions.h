#pragma once

#include "model/ui_model.h"

/// Shows a batch as halted or running: the actions menu's `Pause1` and the button `bt_pause`
/// say "Continue" while halted and "Pause" otherwise, and the button takes the faces painted
/// with that caption (the bitmaps named "bt_continue" beside its "bt_pause" ones) when they
/// are there.
void showBatchPaused(UiModel& ui, bool paused);

/// Shows the preview as paused or playing: the skin element "pause", when the skin gives it a
/// caption, says "Continue" while paused and "Pause" otherwise.
void showPreviewPaused(UiModel& ui, bool paused);
