#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/text.h"
#include "platform/dialogs.h"
#include "platform/notifier.h"
#include "platform/prompter.h"
#include "platform/shell.h"
#include "platform/sleep_inhibitor.h"
#include "platform/timers.h"
#include "platform/tray.h"

/// Seams for programs that run the core with no person to answer: vconv, and the tools that
/// picture or time the window.

/// Message boxes written to stderr line by line, control characters escaped; questions are answered
/// No, so nothing is deleted or overwritten without a person saying so.
class StderrPrompter : public Prompter {
 public:
  explicit StderrPrompter(std::string informationLabel = "vconv")
      : informationLabel_(std::move(informationLabel)) {}

  int errors = 0;  ///< how many error boxes were asked for

  void warning(const std::string& text) override { print("warning", text); }
  void information(const std::string& text) override { print(informationLabel_.c_str(), text); }
  void error(const std::string& text) override {
    ++errors;
    print("error", text);
  }
  Answer confirm(const std::string& text) override { return print("question", text), Answer::No; }
  Answer question(const std::string& text) override { return print("question", text), Answer::No; }

 private:
  /// Each line of a box becomes a line of its own, with the kind before it.
  static void print(const char* kind, const std::string& text) {
    size_t begin = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', begin)) {
      std::fprintf(stderr, "%s: %s\n", kind,
                   escapeControls(text.substr(begin, end - begin)).c_str());
      begin = end + 1;
    }
    std::fprintf(stderr, "%s: %s\n", kind, escapeControls(text.substr(begin)).c_str());
  }
  std::string informationLabel_;
};

/// Opens nothing on the desktop and never shuts the machine down.
class InertShell : public Shell {
 public:
  void openFolder(const std::string&, WindowState, OpenDone done) override { refuse(done); }
  void openUrl(const std::string&, OpenDone done) override { refuse(done); }
  bool shutDown() override { return false; }

 private:
  static void refuse(const OpenDone& done) {
    if (done) done(std::unexpected(Problem{"", "this program runs without a desktop"}));
  }
};

/// Takes no lock: the machine may sleep as it would without the program.
class InertSleepInhibitor : public SleepInhibitor {
 public:
  std::unique_ptr<SleepLock> inhibit(const std::string&) override { return nullptr; }
};

/// Every dialog is cancelled.
class NoDialogs : public Dialogs {
 public:
  std::vector<std::string> openFiles(const std::vector<FileFilter>&, const std::string&) override {
    return {};
  }
  std::string chooseFolder(const std::string&, const std::string&) override { return {}; }
  std::optional<std::vector<int>> chooseOptions(const std::string&,
                                                const std::vector<OptionGroup>&) override {
    return std::nullopt;
  }
  void showFields(const std::string&, const std::vector<FieldGroup>&) override {}
};

/// There is no window to hide.
class NoTray : public Tray {
 public:
  void showIconAndHideWindow() override {}
  void showWindowAndRemoveIcon() override {}
};

/// Shows no notification: nobody is there to read it.
class NoNotifier : public Notifier {
 public:
  void notify(const std::string&, const std::string&, std::function<void()>) override {}
};

/// Timers that never tick: nothing here previews or counts down.
class NoTimers : public Timers {
 public:
  int start(int, std::function<void()>) override { return ++started_; }
  void stop(int) override {}

 private:
  int started_ = 0;
};
