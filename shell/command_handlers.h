#pragma once

#include <string>
#include <vector>

#include "shell/command_table.h"

// The handlers of the main window's commands, free functions over the window that the command
// table binds to controls and skin elements. Each takes the argument its row carries; those
// that need none ignore it.

// The job list, its output folder and its batch (list_commands.cpp).
/// "Add File(s)...": the files chosen in the open dialog go through the intake; refused during
/// a batch (text 26).
void addFiles(Tfm_main& window, CommandArgument);
/// "Add Folder": the files of the chosen folder that adding a folder takes go through the
/// intake; refused during a batch (text 26).
void addFolder(Tfm_main& window, CommandArgument);
/// "Remove": removes the selected jobs; refused during a batch or a preview.
void removeSelected(Tfm_main& window, CommandArgument);
/// "Clear": empties the list once the user confirms (text 29); refused during a batch or a
/// preview.
void clearList(Tfm_main& window, CommandArgument);
/// "Rename": opens the rename box over the first selected job's title.
void renameSelected(Tfm_main& window, CommandArgument);
/// "Select All", "Unselect All": the argument (bool) is the check every job gets.
void checkAll(Tfm_main& window, CommandArgument checked);
/// "browse": the folder chooser, captioned with text 37, picks the output folder; a chosen
/// folder becomes the output folder and the text of the output folder box.
void chooseOutputFolder(Tfm_main& window, CommandArgument);
/// "open": opens the output folder in the desktop's file manager, maximised.
void openOutputFolder(Tfm_main& window, CommandArgument);
/// "Convert": converts the checked rows into the folder of the output folder box.
void startBatch(Tfm_main& window, CommandArgument);
/// "Pause": the pause toggle of a running batch; the caption of the pause entry follows.
void pauseBatch(Tfm_main& window, CommandArgument);
/// "Stop": the stop routine of a running batch.
void stopBatch(Tfm_main& window, CommandArgument);

/// The text of the output folder box; empty when there is no box.
std::string outputFolderText(const Tfm_main& window);

/// Files and folders dropped on the window or given on the command line: refused during a batch
/// (text 26) or a preview (text 27); otherwise each folder gives the files that adding a folder
/// takes, and all go through the intake as added files do.
void dropSources(Tfm_main& window, const std::vector<std::string>& paths);

// The preview (preview_commands.cpp).
/// Runs the preview's method in the argument (PreviewAction: play, stop, pause or resume, step
/// to the previous or next job).
void runPreview(Tfm_main& window, CommandArgument action);
/// "Save Image": a still image of the previewed job at the time the preview shows, into the
/// folder of the output folder box.
void saveStillImage(Tfm_main& window, CommandArgument);

// The trim window (trim_commands.cpp).
/// "Trim": opens the trim window, unless a preview (text 27) or a conversion (text 26) runs.
void openTrimWindow(Tfm_main& window, CommandArgument);
/// "cutter": the trim command refused during a preview (text 27) or a conversion (text 26).
void refuseTrim(Tfm_main& window, CommandArgument);
/// Runs the trim window's method in the argument (TrimAction): play, take the start or end,
/// jump back or forward.
void runTrimWindow(Tfm_main& window, CommandArgument action);
/// "cutclose": stops the preview and closes the trim window.
void closeTrimWindow(Tfm_main& window, CommandArgument);

// The profile picker (picker_commands.cpp).
/// "profiles", the program icon: opens the profile picker at the loaded profile; refused
/// during a conversion (text 26).
void openProfilePicker(Tfm_main& window, CommandArgument);

// The dialogs (dialog_commands.cpp).
/// "Properties": the properties window of the first selected job; text 30 when no job is
/// selected.
void showProperties(Tfm_main& window, CommandArgument);
/// "Settings": the finish-action dialog; OK refreshes the "Output Size" column.
void showSettings(Tfm_main& window, CommandArgument);
/// The help menu's entries and the web button: opens the page of the argument (WebCommand).
void showWebPage(Tfm_main& window, CommandArgument page);

// The window itself (window_commands.cpp).
/// "Exit", the skin's minimise button: asks the view for the argument (ViewRequest::Kind);
/// closing reaches `Tfm_main::FormCloseQuery`.
void requestOfView(Tfm_main& window, CommandArgument kind);
/// "mainclose": stops an active preview, then asks the view to close the window.
void closeMainWindow(Tfm_main& window, CommandArgument);
/// "Run Background": hides the window behind the notification icon.
void runInBackground(Tfm_main& window, CommandArgument);
/// "Add DVD", "Add IFO": entries without a command.
void doNothing(Tfm_main& window, CommandArgument);

// Refusals shared by the commands (command_refusals.cpp).
/// Warns (text 26) and answers true while a batch runs.
bool refusedDuringBatch(Tfm_main& window);
/// Warns (text 27) and answers true while a preview runs; otherwise as `refusedDuringBatch`.
bool refusedDuringPreviewOrBatch(Tfm_main& window);
