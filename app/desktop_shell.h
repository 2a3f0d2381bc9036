#pragma once

#include <QWidget>

#include "platform/process.h"
#include "platform/shell.h"

/// The desktop: folders and pages open in the user's default programs; the machine is shut
/// down, through a program `processes` starts, after a countdown the user can cancel.
class DesktopShell : public Shell {
 public:
  explicit DesktopShell(Processes& processes) : processes_(processes) {}
  void setParent(QWidget* parent) { parent_ = parent; }

  bool openFolder(const std::string& folder, WindowState state) override;
  bool openUrl(const std::string& url) override;
  /// Counts down 30 seconds in a box with a Cancel button first: a batch that ends while
  /// someone works at the machine must not switch it off without a chance to say no. A
  /// cancelled countdown is no failure.
  bool shutDown() override;

 private:
  Processes& processes_;
  QWidget* parent_ = nullptr;
};
