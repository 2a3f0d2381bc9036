#pragma once

#include <functional>
#include <string>
#include <vector>

#include "conversion/job_list.h"
#include "model/observers.h"
#include "model/text_lookup.h"
#include "model/ui_model.h"
#include "platform/prompter.h"
#include "preview/preview_controller.h"

/// One row of the trim window's list: a job's title and its kept part.
struct TrimRow {
  std::string title;
  std::string begin;  ///< "Begin Time", HH:MM:SS
  std::string end;    ///< "End Time", HH:MM:SS
  bool checked = true;
};

/// What the trim window works on, all owned by the main window.
struct TrimContext {
  UiModel& ui;  ///< the trim window's elements
  JobList& lv;  ///< the main window's job list, whose time windows the trim window sets
  PreviewState& preview;
  PreviewController& player;
  Prompter& prompter;
  TextLookup& texts;
  std::function<bool()> converting;
};

/// The trim window: lists every job with its start and end, previews the selected one in its
/// own panel, takes the shown time as start or end, jumps 30 seconds, and on closing makes
/// each job's length the kept part.
class Tfm_dvdcutter {
 public:
  explicit Tfm_dvdcutter(TrimContext context);

  std::vector<TrimRow> rows;
  int selectedRow = -1;
  /// Listeners told that the rows or the selection changed.
  Observers<> rowsChanged;
  /// The panel the preview draws into, and its size; the view sets them.
  void* panelHandle = nullptr;

  /// The window is shown: lists the jobs and selects the first one selected in the main list,
  /// or the first of all when none is.
  void FormShow();
  /// A row of the list was clicked.
  void lvClick(int row);
  /// "play": plays the selected job in the window's panel, on this thread.
  void playClick();
  /// "begin", "end": the shown preview time becomes the job's start or end.
  void beginClick();
  void endClick();
  /// "hou", "qian": 30 seconds back or forward. Kept as spelled: see GLOSSARY.md.
  void houClick();
  void qianClick();
  /// The window closes, by "cutclose" or otherwise: ends a preview and makes each job's length
  /// its kept part.
  void FormClose();

 private:
  /// Stores `seconds` as the start or end of the current job; refused (with a warning) when
  /// the end would not come after the start.
  void take(bool start);
  void jump(int delta);
  int shownSeconds() const;
  void show(const char* element, const std::string& text);

  TrimContext context_;
};
