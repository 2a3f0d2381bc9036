#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

/// One entry of an open-file dialog's filter: the text shown and its patterns ("*.avi;*.mpg;").
using FileFilter = std::pair<std::string, std::string>;

/// A read-only box of a fields window: its name, its label and the text it shows.
struct ReadOnlyField {
  std::string name;
  std::string label;
  std::string text;
};

/// A captioned group of read-only boxes.
struct FieldGroup {
  std::string caption;
  std::vector<ReadOnlyField> fields;
};

/// A group of choices of a settings window: radio buttons, or a drop-down list.
struct OptionGroup {
  std::string name;  ///< the name of the group's control
  std::string caption;
  std::vector<std::string> items;
  int selected = -1;      ///< the item selected at first; -1 for none
  bool dropDown = false;  ///< a drop-down list rather than radio buttons
};

/// Modal file and folder choosers, and the small modal windows of the program.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  /// The multi-select open-file dialog, opened in `startFolder`; the chosen paths in dialog
  /// order, empty when cancelled.
  virtual std::vector<std::string> openFiles(const std::vector<FileFilter>& filters,
                                             const std::string& startFolder) = 0;
  /// The folder chooser with this caption, opened on `startFolder`; the chosen folder, empty
  /// when none was chosen.
  virtual std::string chooseFolder(const std::string& caption, const std::string& startFolder) = 0;
  /// A modal window with this caption that offers one item of each group, with OK and Cancel:
  /// the item of each group selected at OK (-1 for none), in the groups' order, or nothing on
  /// Cancel.
  virtual std::optional<std::vector<int>> chooseOptions(const std::string& caption,
                                                        const std::vector<OptionGroup>& groups) = 0;
  /// A modal window of read-only boxes in groups, with this caption and an OK button.
  virtual void showFields(const std::string& caption, const std::vector<FieldGroup>& groups) = 0;
};
