#pragma once

#include <string>
#include <utility>
#include <vector>

/// One entry of an open-file dialog's filter: the text shown and its patterns ("*.avi;*.mpg;").
using FileFilter = std::pair<std::string, std::string>;

/// Modal file and folder choosers.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  /// The multi-select open-file dialog; the chosen paths in dialog order, empty when cancelled.
  virtual std::vector<std::string> openFiles(const std::vector<FileFilter>& filters) = 0;
  /// The folder chooser with this caption; the chosen folder, empty when none was chosen.
  virtual std::string chooseFolder(const std::string& caption) = 0;
};
