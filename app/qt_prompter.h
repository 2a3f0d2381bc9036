#pragma once

#include <memory>
#include <string>

#include <QMessageBox>
#include <QWidget>

#include "platform/prompter.h"

/// A box that tells `text` with an OK button; the text can be selected and copied (a path or
/// an address the user may want to open by hand).
std::unique_ptr<QMessageBox> noticeBox(QWidget* parent, QMessageBox::Icon icon,
                                       const std::string& text);

/// Message boxes over the main window, with the icons and buttons of each kind.
class QtPrompter : public Prompter {
 public:
  /// Boxes are modal to `parent` once it is set; before that they stand alone.
  void setParent(QWidget* parent) { parent_ = parent; }

  void warning(const std::string& text) override;
  void information(const std::string& text) override;
  void error(const std::string& text) override;
  Answer confirm(const std::string& text) override;
  Answer question(const std::string& text) override;

 private:
  QWidget* parent_ = nullptr;
};
