#pragma once

#include <QWidget>

#include "platform/dialogs.h"
#include "shell/folder_chooser.h"

/// The open-file dialog, the folder chooser `Tfm_dir` and the option dialog, over the main
/// window.
class QtDialogs : public Dialogs {
 public:
  void setParent(QWidget* parent) { parent_ = parent; }

  /// A start folder that is not given opens in the user's home, never the working folder.
  std::vector<std::string> openFiles(const std::vector<FileFilter>& filters,
                                     const std::string& startFolder) override;
  std::string chooseFolder(const std::string& caption, const std::string& startFolder) override;
  std::optional<std::vector<int>> chooseOptions(const std::string& caption,
                                                const std::vector<OptionGroup>& groups) override;
  /// The properties window `Tfm_info`: 556 x 484, the groups one under the other, `Button1`.
  void showFields(const std::string& caption, const std::vector<FieldGroup>& groups) override;

 private:
  QWidget* parent_ = nullptr;
  Tfm_dir folderChooser_;  ///< the chooser's caption, choice and visibility
};
