/*
 * Implements the trim window, which mirrors the main job list as TrimRow texts and writes chosen
 * start and end seconds back into that list. FormShow fills the rows and selects one, and lvClick
 * points the preview at a row. beginClick and endClick store the time shown in "cut_play_time",
 * the jumps ask the player to seek, and FormClose reapplies every kept part. rowsChanged is
 * notified after each change to the rows or the selection.
 */
#include "shell/trim_window.h"

#include <algorithm>

#include "model/time_text.h"
#include "shell/control_registry.h"

namespace {

constexpr int kJumpSeconds = 30;
constexpr const char* kEmptyPartWarning =
    "The end of a video must come after its start. The start and the end are kept as they were.";

}  // namespace

Tfm_dvdcutter::Tfm_dvdcutter(TrimContext context) : context_(std::move(context)) {}

void Tfm_dvdcutter::show(const char* element, const std::string& text) {
  context_.ui.update(element, [&text](UiElement& shown) { shown.text = text; });
}

// Reads the displayed time rather than the player, so the time taken is the one the user sees; a
// missing element gives 0.
int Tfm_dvdcutter::shownSeconds() const {
  const UiElement* time = context_.ui.find("cut_play_time");
  return time != nullptr ? secondsFromHhmmss(time->text) : 0;
}

void Tfm_dvdcutter::FormShow() {
  context_.preview.setTrimWindowOpen(true);
  rows.clear();
  selectedRow = -1;
  for (int row = 0; row < context_.lv.count(); ++row) {
    const TimeWindow& window = context_.lv.window(row);
    rows.push_back(TrimRow{context_.lv.cell(row, kColumnTitle),
                           hhmmssFromSeconds(window.startseconds),
                           hhmmssFromSeconds(window.endseconds), true});
  }
  rowsChanged.notify();
  if (rows.empty()) return;
  // The job the user picked in the main list, so that the trim goes to the file in view.
  lvClick(std::max(context_.lv.firstSelected(), 0));
  context_.ui.update("cut_play_bar", [](UiElement& bar) { bar.visible = false; });
}

void Tfm_dvdcutter::lvClick(int row) {
  if (row < 0 || row >= int(rows.size())) return;
  selectedRow = row;
  rowsChanged.notify();
  // While a preview plays, only the selection moves; the preview's index and the shown times stay
  // with the playing job.
  if (context_.preview.active) return;
  context_.preview.setCurrentIndex(row);
  context_.ui.update("cut_play_bar", [](UiElement& bar) { bar.position = 0; });
  show("cut_begin_time", rows[size_t(row)].begin);
  show("cut_end_time", rows[size_t(row)].end);
  show("cut_play_time", kIdlePreviewTime);
}

void Tfm_dvdcutter::playClick() {
  if (selectedRow < 0) return;
  if (context_.converting()) {
    context_.prompter.warning(context_.texts.text(kConversionRunningText));
    return;
  }
  const UiElement* panel = context_.ui.find(kPreviewPanel);
  // Without the panel or its bounds, the player is given a size of 0 by 0.
  const Rect bounds = panel != nullptr ? panel->bounds.value_or(Rect{}) : Rect{};
  context_.player.playHere(selectedRow, panelHandle, bounds.width, bounds.height);
}

void Tfm_dvdcutter::take(bool start) {
  const int row = context_.preview.currentIndex;
  // The preview's current index is used, not selectedRow, and it must name a row both in the job
  // list and in rows.
  if (!context_.lv.isRow(row) || row >= int(rows.size())) return;
  const int seconds = shownSeconds();
  const TimeWindow& window = context_.lv.window(row);
  // A part that ends before it starts would reach the encoder as a length of zero or less.
  if ((start && seconds >= window.endseconds) || (!start && seconds <= window.startseconds)) {
    context_.prompter.warning(kEmptyPartWarning);
    return;
  }
  const std::string text = hhmmssFromSeconds(seconds);
  if (start) {
    context_.lv.setTrimStart(row, seconds);
    rows[size_t(row)].begin = text;
  } else {
    context_.lv.setTrimEnd(row, seconds);
    rows[size_t(row)].end = text;
  }
  show(start ? "cut_begin_time" : "cut_end_time", text);
  rowsChanged.notify();
}

void Tfm_dvdcutter::beginClick() {
  take(true);
}

void Tfm_dvdcutter::endClick() {
  take(false);
}

void Tfm_dvdcutter::jump(int delta) {
  const int target = shownSeconds() + delta;
  const int row = context_.preview.currentIndex;
  const int full = context_.lv.isRow(row) ? context_.lv.window(row).fullseconds : 0;
  // With a full length of 100: from 40, back 30 seeks to 10; from 30 the target 0 is refused; from
  // 70 forward the target 100 is refused, and from 69 it seeks to 99.
  if (delta < 0 ? target <= 0 : target >= full) return;
  context_.player.jumpTo(target);
}

void Tfm_dvdcutter::houClick() {
  jump(-kJumpSeconds);
}

void Tfm_dvdcutter::qianClick() {
  jump(kJumpSeconds);
}

void Tfm_dvdcutter::FormClose() {
  if (context_.preview.active) context_.player.stop();
  // Stops at the shorter of rows and the job list; setting each job's own start and end again
  // rewrites its length from the kept part even when nothing was taken.
  for (int row = 0; row < int(rows.size()) && context_.lv.isRow(row); ++row) {
    const TimeWindow& window = context_.lv.window(row);
    context_.lv.setTrim(row, window.startseconds, window.endseconds);
  }
  context_.preview.setTrimWindowOpen(false);
}
