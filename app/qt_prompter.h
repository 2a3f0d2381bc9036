#pragma once

#include <QWidget>

#include "platform/prompter.h"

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
