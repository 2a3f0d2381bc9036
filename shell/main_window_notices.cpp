/*
 * Keeps the enabled state of the controls in the main and trim windows in step with the list,
 * batch, preview and intake. connectControlStates subscribes to each model, and each relevant
 * change calls followControlStates. That method works out the situation and repaints only when it
 * differs from shownSituation_. keyPressed reads shownSituation_, so showControlStates must run
 * once before keys are handled.
 */
#include "shell/control_states.h"
#include "shell/main_window.h"
#include "shell/pause_captions.h"

namespace {

Situations situationNow(const JobList& list, const PreviewState& preview, const BatchState& batch,
                        bool adding) {
  // The situation comes from five facts: row count, any selection, preview active, converting and
  // adding.
  return situationOf(
      ControlFacts{list.count(), list.hasSelection(), preview.active, batch.converting, adding});
}

}  // namespace

void Tfm_main::connectControlStates() {
  lv.observers.add([this](const JobListChange& change) {
    using Kind = JobListChange::Kind;
    // Rows added or removed may empty the list or fill it, and the selection decides the rest.
    if (change.kind == Kind::Inserted || change.kind == Kind::Removed ||
        change.kind == Kind::Reset || change.kind == Kind::Selection) {
      followControlStates();
    }
  });
  batch.observers.add([this](BatchChange change) {
    if (change == BatchChange::Converting) followControlStates();
  });
  session_.events.intake.add([this](const IntakeCount&) { followControlStates(); });
  preview.observers.add([this](PreviewChange change) {
    if (change == PreviewChange::Active) followControlStates();
    // Pausing changes no situation, so the caption is updated directly here.
    if (change == PreviewChange::Paused) showPreviewPaused(ui, preview.paused);
  });
}

void Tfm_main::showControlStates() {
  shownSituation_ = situationNow(lv, preview, batch, session_.adding());
  applySituation(ui, shownSituation_);
  applySituation(cutterUi, shownSituation_);  // the trim window's seek bar
  showPreviewPaused(ui, preview.paused);
}

void Tfm_main::followControlStates() {
  // Comparing first skips repainting both models on changes that leave the situation as it was,
  // such as selecting a second row.
  if (situationNow(lv, preview, batch, session_.adding()) != shownSituation_) showControlStates();
}
