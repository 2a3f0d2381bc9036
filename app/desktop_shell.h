#pragma once

#include <memory>

#include <QWidget>

#include "platform/process.h"
#include "platform/shell.h"

/// The desktop: folders and pages open in the user's default programs through `xdg-open`, which
/// `processes` starts to live on after this program; the machine is shut down, through a program
/// `processes` starts, after a countdown the user can cancel.
class DesktopShell : public Shell {
 public:
  explicit DesktopShell(Processes& processes) : processes_(processes) {}
  void setParent(QWidget* parent) { parent_ = parent; }

  void openFolder(const std::string& folder, WindowState state, OpenDone done) override;
  void openUrl(const std::string& url, OpenDone done) override;
  /// Counts down 30 seconds in a box with a Cancel button first: a batch that ends while
  /// someone works at the machine must not switch it off without a chance to say no. A
  /// cancelled countdown is no failure.
  bool shutDown() override;

 private:
  /// Runs `xdg-open target`; `done` learns from its exit status whether a program took it.
  /// An end that comes after this object is gone is not told.
  void runOpener(const std::string& target, OpenDone done);

  Processes& processes_;
  QWidget* parent_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
