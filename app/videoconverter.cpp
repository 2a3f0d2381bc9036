// The desktop converter: the core's main window shown through Qt, with the files and folders
// named on the command line added to its list.

#include <QApplication>
#include <QDBusConnection>
#include <QIcon>

#include "app/command_line.h"
#include "app/dbus_notifier.h"
#include "app/desktop_shell.h"
#include "app/library_preview_engine.h"
#include "app/look.h"
#include "app/main_view.h"
#include "app/qt_dialogs.h"
#include "app/qt_dispatcher.h"
#include "app/qt_prompter.h"
#include "app/qt_timers.h"
#include "app/qt_tray.h"
#include "platform/system_files.h"
#include "platform/system_processes.h"
#include "platform/user_folders.h"
#include "shell/program_paths.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  applyLook(application);
  // The icon is read from paths.folder, which is derived from argv[0], or from "videoconverter"
  // when no argument zero exists.
  const ProgramPaths paths = currentProgramPaths(argc > 0 ? argv[0] : "videoconverter");
  const QIcon icon(QString::fromStdString(paths.folder + "videoconverter.png"));
  QApplication::setWindowIcon(icon);

  // These objects are declared before window, so C++ destroys them after it and they outlive every
  // use the window makes of them.
  QtDispatcher dispatcher;
  SystemProcesses processes(dispatcher);
  SystemFiles files;
  DesktopShell shell(processes);
  QtPrompter prompter;
  QtDialogs dialogs;
  QtTimers timers;
  LibraryPreviewEngine preview(paths.folder,
                               [&prompter](const std::string& why) { prompter.error(why); });
  QtTray tray(icon);
  const std::unique_ptr<SleepInhibitor> sleep = systemSleepInhibitor(paths.executableName);
  DbusNotifier notifier(QDBusConnection::sessionBus(),
                        QString::fromStdString(paths.executableName));
  Tfm_main window(Seams{dispatcher, processes, files, shell, prompter, dialogs, tray, timers,
                        preview, *sleep, notifier},
                  paths, currentUserFolders(), Persistence::UserFiles);
  MainView view(window);
  // A left-button release on the tray icon reaches the core as a tray message.
  tray.attach(view, [&window] { window.TrayIconMessage(TrayMouse::LeftButtonUp); });
  // The prompter, dialogs and shell get the view as their parent only after it exists, so the
  // windows they open belong to it.
  prompter.setParent(&view);
  dialogs.setParent(&view);
  shell.setParent(&view);
  view.show();
  // "Open with" and file managers pass the chosen files and folders as arguments.
  openCommandLineSources(window, QApplication::arguments());
  return QApplication::exec();
}
