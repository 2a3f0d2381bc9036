/*
 * Turns every argument after the program's own name into an absolute path and, only when there is
 * at least one, passes them together to dropSources.
 */
#include "app/command_line.h"

#include <QFileInfo>

#include "shell/command_handlers.h"
#include "shell/main_window.h"

void openCommandLineSources(Tfm_main& window, const QStringList& arguments) {
  std::vector<std::string> paths;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    paths.push_back(QFileInfo(arguments[i]).absoluteFilePath().toStdString());
  }
  if (!paths.empty()) dropSources(window, paths);
}
