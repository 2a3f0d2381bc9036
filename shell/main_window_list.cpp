/*
 * Handles the main window's list-side input: adding sources, the in-place rename box for a row's
 * title, bound keys, and small handlers that forward to a model or the player. The rename box runs
 * on renameRow_. showRenameBox sets it. edt_titExit, or Escape in edt_titKeyUp, hides the box and
 * sets it back to -1, so a later exit or Escape does nothing. A key reaches its control only when
 * the focus matches, the shown situation allows it and the control is enabled.
 */
#include "conversion/intake_refusals.h"
#include "conversion/job_record.h"
#include "shell/main_window.h"

IntakeReport Tfm_main::addSources(const std::vector<std::string>& paths) {
  // While the session is still adding, a second intake is dropped: it returns an empty report and
  // leaves the list as it is.
  if (session_.adding()) return {};
  // The list is shown before the intake, so it appears even when every path is refused.
  ui.update(kJobList, [](UiElement& element) { element.visible = true; });
  IntakeReport report = session_.addSources(paths);
  // The files refused in one intake are told together, in one notice.
  if (!report.refused.empty()) seams_.prompter.information(refusalNotice(report.refused));
  return report;
}

void Tfm_main::showRenameBox(int row) {
  // edt_titExit and the Escape branch of edt_titKeyUp write to or read this row; -1 means no edit
  // is open.
  renameRow_ = row;
  const std::string title = lv.cell(row, kColumnTitle);
  // Only the view knows where it draws the row (its metrics, how far the list is scrolled).
  const std::optional<Rect> cell = titleCellOf ? std::optional(titleCellOf(row)) : std::nullopt;
  ui.update(kRenameBox, [&](UiElement& element) {
    if (cell) element.bounds = cell;
    element.text = title;
    element.visible = true;
  });
}

void Tfm_main::edt_titExit() {
  const UiElement* box = ui.find(kRenameBox);
  // A hidden box means the edit already ended through Enter or Escape, so a later focus loss
  // changes nothing.
  if (box == nullptr || !box->visible) return;
  const std::string title = box->text;
  ui.update(kRenameBox, [](UiElement& element) { element.visible = false; });
  // An empty text keeps the old title, and a row removed while the box was open is not written.
  if (!title.empty() && lv.isRow(renameRow_)) lv.setCell(renameRow_, kColumnTitle, title);
  renameRow_ = -1;
}

void Tfm_main::edt_titKeyUp(Key key) {
  // Enter commits here, which sets renameRow_ to -1, so the Escape branch below returns at once.
  if (key == Key::Enter) edt_titExit();
  if (key != Key::Escape || renameRow_ < 0) return;
  // Escape puts the row's current title back into the box and drops what was typed; a row that is
  // gone gives an empty text.
  const std::string title = lv.isRow(renameRow_) ? lv.cell(renameRow_, kColumnTitle) : "";
  renameRow_ = -1;
  ui.update(kRenameBox, [&title](UiElement& element) {
    element.visible = false;
    element.text = title;
  });
}

void Tfm_main::keyPressed(Key key, std::string_view focus) {
  const KeyBinding* binding = keyBindingFor(key);
  if (binding == nullptr) return;
  // An empty binding focus matches any focused control.
  if (!binding->focus.empty() && binding->focus != focus) return;
  // The binding's situations form a bit mask; the key is dropped unless it shares a bit with the
  // situation shown now.
  if ((binding->situations & shownSituation_) == 0) return;
  const UiElement* control = ui.find(std::string(binding->control));
  // The key goes through click, so it runs the same command table entry as clicking the control.
  if (control != nullptr && control->enabled) click(binding->control);
}

void Tfm_main::edt_titChange(const std::string& text) {
  ui.update(kRenameBox, [&text](UiElement& element) { element.text = text; });
}

void Tfm_main::ed_outputChange(const std::string& text) {
  ui.update(kOutputFolderBox, [&text](UiElement& element) { element.text = text; });
}

void Tfm_main::lvClick() {
  player_->rowClicked();
}

void Tfm_main::TrayIconMessage(TrayMouse mouse) {
  if (mouse == TrayMouse::LeftButtonUp) seams_.tray.showWindowAndRemoveIcon();
}
