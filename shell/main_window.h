#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/batch_state.h"
#include "conversion/conversion_session.h"
#include "conversion/intputrec.h"
#include "conversion/job_list.h"
#include "conversion/position_fill.h"
#include "conversion/runner.h"
#include "model/problem.h"
#include "model/ui_model.h"
#include "platform/dialogs.h"
#include "platform/dispatcher.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/preview_engine.h"
#include "platform/process.h"
#include "platform/prompter.h"
#include "platform/shell.h"
#include "platform/sleep_inhibitor.h"
#include "platform/timers.h"
#include "platform/tray.h"
#include "platform/user_folders.h"
#include "preview/preview_controller.h"
#include "preview/preview_state.h"
#include "profiles/current_profile.h"
#include "profiles/profile_selection.h"
#include "profiles/quality_lists.h"
#include "shell/batch_summary.h"
#include "shell/command_table.h"
#include "shell/control_registry.h"
#include "shell/language_table.h"
#include "shell/layout_file.h"
#include "shell/list_keeper.h"
#include "shell/product_info.h"
#include "shell/profile_picker.h"
#include "shell/program_paths.h"
#include "shell/skin_file.h"
#include "shell/trim_window.h"
#include "shell/view_request.h"
#include "shell/web_links.h"

/// Everything the main window asks of the world; each has a fake for tests.
struct Seams {
  Dispatcher& ui;
  Processes& processes;
  Files& files;
  Shell& shell;
  Prompter& prompter;
  Dialogs& dialogs;
  Tray& tray;
  Timers& timers;
  PreviewEngine& preview;
  SleepInhibitor& sleep;
  Notifier& notifier;
};

/// Whether the window keeps its choices in the user's settings file and quality store.
enum class Persistence { UserFiles, None };

/// Mouse buttons as the skin reports them.
enum class MouseButton { Left, Other };

/// The skin element that is the main window's title bar: pressing it drags the window.
inline constexpr std::string_view kTitleBarElement = "titlebar";

/// What the mouse did on the notification icon.
enum class TrayMouse { LeftButtonUp, Other };

/// The main window's run state and handlers, free of any toolkit. It owns a conversion
/// session and shows its events in the list's cells and the skin's elements. A view renders
/// `ui`, `lv` and `quality`, writes the user's edits back through the handlers and the models'
/// setters, and forwards events; tests call the handlers and read the models. The commands of
/// its controls are free functions over it (command_handlers.h), reached through `click` and
/// `Skin1Click`.
class Tfm_main {
  // Declared first: the session below reads its texts, and the references after it point into
  // the session.
  Seams seams_;
  ProgramPaths paths_;
  UserFolders folders_;
  Persistence persistence_;

 public:
  /// `folders` name where the settings live (with Persistence::UserFiles) and the default
  /// output folder.
  Tfm_main(Seams seams, ProgramPaths paths, UserFolders folders, Persistence persistence);
  Tfm_main(const Tfm_main&) = delete;
  Tfm_main& operator=(const Tfm_main&) = delete;

  UiModel ui;        ///< ordinary controls, menu entries and the main form's skin elements
  UiModel cutterUi;  ///< the skin elements of the trim window's form

 private:
  std::unique_ptr<LanguageTable> language_;
  ConversionSession session_;

 public:
  // The conversion state, owned by the session for the life of the window.
  JobList& lv;
  intputrec& job;
  CurrentProfile& currentProfile;
  QualityBoxes& quality;
  BatchState& batch;
  PreviewState preview;

  /// The profile picker: its panels, pictures, highlights and page flags.
  ProfilePicker picker;
  std::string executableName;  ///< recorded by the first show; empty until then
  ProductInfo product;         ///< links of this edition's product record
  std::string sourceFolder;    ///< where files or a folder were added from last; empty before
  AppliedLayout layout;        ///< what the layout file decided
  PositionFill convertFill{"convertpos"};  ///< the conversion's progress fill
  /// The skin, once the start-up has chosen it: the skin file, or the designed skin when the
  /// file is damaged.
  std::optional<Skin> skin;
  /// Listeners asked to close or minimise the window, or to open a pop-up menu.
  Observers<const ViewRequest&> viewRequests;
  /// Set by the view: where the list draws row `row`'s title once the row is scrolled into
  /// view, in the pixels of its scrolled area. The rename box is placed there.
  std::function<Rect(int row)> titleCellOf;
  /// Set by the view: whether the window is the active one, seen by the user. When a batch
  /// ends while it is not (another window is active, or it is hidden behind the notification
  /// icon), a desktop notification tells how the batch ended. Empty means always active.
  std::function<bool()> windowActive;

  // Lifecycle.
  void FormCreate();
  /// The start-up sequence, once: layout, product info, settings (which select the saved
  /// profile) and the control states of the skin's elements. A second show (back from the
  /// notification icon) does nothing.
  void FormShow();
  /// Whether the window may close: during a batch the user is asked, and Yes stops it. On
  /// closing the settings are saved.
  bool FormCloseQuery();
  /// Selects profile `number` through the selection routine. An error (missing profiles.pop)
  /// is shown in the error box and returned; warnings (a quality store that cannot be written)
  /// are shown in the error box too.
  std::expected<void, Problem> selectProfile(int number);

  // Commands, the free functions of command_handlers.h. Each is reached from every control
  // that offers it through `click` (ordinary controls and menu entries) and `Skin1Click` (skin
  // elements).
  /// Runs the command of an ordinary control, menu entry or picture of the profile picker;
  /// false for a name without one.
  bool click(std::string_view control);
  /// Runs the command of a skin element, or opens the pop-up menu it stands for; a name without
  /// either does nothing. Names compare exactly.
  void Skin1Click(std::string_view element);
  /// The pointer moved over a skin element: its hint text (1 to 24 by the element, 25 with the
  /// program's name for any other) is shown in "hint".
  void Skin1MouseMove(std::string_view element);
  /// A button was pressed on a skin element: outside a conversion, the left button on a seek
  /// bar starts dragging it.
  void Skin1MouseDown(std::string_view element, MouseButton button);
  /// A button was released on a skin element: outside a conversion, ends dragging a seek bar.
  void Skin1MouseUp(std::string_view element);
  /// A seek bar was dragged to `position` (0 to 10000).
  void Skin1ScrollTrack(std::string_view element, int position);

  /// Shows the list and runs the session's intake of `paths`.
  IntakeReport addSources(const std::vector<std::string>& paths);

  // Events of the view.
  /// A mouse button went down on an ordinary control: the image buttons, the job list and the
  /// preview panel close the profile picker first.
  void controlMouseDown(std::string_view control);
  /// The list click; the view also calls it on every change of the list's selection (the
  /// keyboard, a click on empty space that clears it): the selected job's duration is shown and
  /// it becomes the one a preview plays. While a batch or a preview runs it does nothing. The
  /// control states follow the selection by themselves.
  void lvClick();
  /// A key of the key table was pressed while `focus` (a control's name) had the focus: the
  /// command runs when its control is enabled and the focus is the one the key asks for.
  void keyPressed(Key key, std::string_view focus);
  /// The rename box lost the focus: a non-empty text becomes the edited row's title.
  void edt_titExit();
  /// Enter in the rename box keeps the typed title; Escape hides the box and keeps the old one.
  void edt_titKeyUp(Key key);
  /// Shows the rename box over row `row`'s title, holding that title.
  void showRenameBox(int row);
  /// The user typed in the rename box.
  void edt_titChange(const std::string& text);
  /// The user edited the output folder box.
  void ed_outputChange(const std::string& text);
  /// The notification icon's call-back: the left button released on it brings the window back.
  void TrayIconMessage(TrayMouse mouse);

  /// Shows a progress value in the fill "convertpos" and `consoleLine` in "hint".
  void showProgress(int32_t value, const std::string& consoleLine);

  /// The conversion session the window shows: the list, the picks and the batch.
  ConversionSession& session() { return session_; }
  PreviewController& player() { return *player_; }
  Tfm_dvdcutter& trimWindow() { return *cutter_; }
  TextLookup& texts() { return *language_; }
  const UserFolders& userFolders() const { return folders_; }
  const ProgramPaths& paths() const { return paths_; }
  const Seams& seams() const { return seams_; }
  /// The layout file the start-up read; nothing before the first show.
  const std::optional<LayoutFile>& layoutFile() const { return layoutFile_; }
  /// What keeps the job list between runs (with Persistence::UserFiles, from the first show
  /// on); null otherwise, or when the state folder cannot be used.
  ListKeeper* listKeeper() { return keeper_.get(); }

 private:
  void connectSession();
  /// Tells the batch that ended in a desktop notification when the window is out of sight;
  /// its action brings the window back as the notification icon's click does.
  void tellBatchEnd();
  /// Subscribes the control states and the preview's pause caption to the notices of the
  /// list (rows and selection), the batch and the preview.
  void connectControlStates();
  /// Shows the enabled states of the situation the list, the preview and the batch are in, on
  /// the main window and the trim window, and the preview's pause caption.
  void showControlStates();
  /// Shows the states again when a notice changed the situation; most notices (a row added
  /// among thousands, a second row selected) leave it as it was.
  void followControlStates();

  void popUp(std::string_view menu, PopupOffset offset);
  void setUpSkin();
  void launchSiblingPrograms();
  void saveSettings();
  /// Takes this window's kept job list, puts its rows back in the list and says so in "hint".
  void restoreKeptList();

  std::optional<LayoutFile> layoutFile_;  ///< read once by the start-up
  std::unique_ptr<PreviewController> player_;
  std::unique_ptr<Tfm_dvdcutter> cutter_;
  BatchTally tally_;               ///< how the rows of the running batch ended so far
  int renameRow_ = -1;             ///< the row the rename box edits
  Situations shownSituation_ = 0;  ///< the situation whose states are shown; none at first
  /// Declared after the session it follows, so it goes first and writes its last change.
  std::unique_ptr<ListKeeper> keeper_;
};
