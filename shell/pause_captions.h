#pragma once

#include "model/ui_model.h"

/// Shows a batch as halted or running: the actions menu's pause entry and the pause button say
/// "Continue" while halted and "Pause" otherwise, and the button takes the faces painted with
/// that caption (the bitmaps whose stem is `kContinueFaces`, beside its own) when they are
/// there.
void showBatchPaused(UiModel& ui, bool paused);

/// Shows the preview as paused or playing: the skin element "pause", when the skin gives it a
/// caption, says "Continue" while paused and "Pause" otherwise.
void showPreviewPaused(UiModel& ui, bool paused);
