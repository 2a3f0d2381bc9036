#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/text_lookup.h"
#include "platform/dialogs.h"
#include "platform/notifier.h"
#include "platform/prompter.h"
#include "platform/shell.h"
#include "platform/sleep_inhibitor.h"
#include "platform/timers.h"
#include "platform/tray.h"

/// Records every box shown and replays scripted answers (No when none is scripted).
class FakePrompter : public Prompter {
 public:
  struct Box {
    std::string kind;  ///< "warning", "information", "error", "confirm", "question"
    std::string text;
  };
  std::vector<Box> shown;
  std::deque<Answer> answers;

  void warning(const std::string& text) override { shown.push_back({"warning", text}); }
  void information(const std::string& text) override { shown.push_back({"information", text}); }
  void error(const std::string& text) override { shown.push_back({"error", text}); }
  Answer confirm(const std::string& text) override { return ask("confirm", text); }
  Answer question(const std::string& text) override { return ask("question", text); }

 private:
  Answer ask(const char* kind, const std::string& text) {
    shown.push_back({kind, text});
    if (answers.empty()) return Answer::No;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

/// Records what the program asked the desktop to do; never opens or shuts anything down. Each
/// opening ends at once with `outcome`.
class FakeShell : public Shell {
 public:
  std::vector<std::pair<std::string, WindowState>> foldersOpened;
  std::vector<std::string> urlsOpened;
  int shutDowns = 0;
  OpenOutcome outcome;

  void openFolder(const std::string& folder, WindowState state, OpenDone done) override {
    foldersOpened.emplace_back(folder, state);
    if (done) done(outcome);
  }
  void openUrl(const std::string& url, OpenDone done) override {
    urlsOpened.push_back(url);
    if (done) done(outcome);
  }
  bool shutDown() override {
    ++shutDowns;
    return true;
  }
};

/// Hands out locks that count themselves: `held` is how many are alive, `whys` every reason
/// asked for in order.
class FakeSleepInhibitor : public SleepInhibitor {
 public:
  std::vector<std::string> whys;
  int held = 0;

  std::unique_ptr<SleepLock> inhibit(const std::string& why) override {
    whys.push_back(why);
    return std::make_unique<Lock>(held);
  }

 private:
  class Lock : public SleepLock {
   public:
    explicit Lock(int& held) : held_(held) { ++held_; }
    ~Lock() override { --held_; }

   private:
    int& held_;
  };
};

/// Numbered texts given by the test; unknown numbers give "text N".
class FakeTextLookup : public TextLookup {
 public:
  std::map<int, std::string> texts;
  std::vector<int> asked;

  std::string text(int number) override {
    asked.push_back(number);
    const auto found = texts.find(number);
    return found == texts.end() ? "text " + std::to_string(number) : found->second;
  }
};

/// Replays scripted dialog answers and records what was asked.
class FakeDialogs : public Dialogs {
 public:
  std::vector<std::string> files;  ///< what the open-file dialog returns
  std::string folder;              ///< what the folder chooser returns
  std::vector<std::vector<FileFilter>> fileDialogsShown;
  std::vector<std::string> fileDialogStarts;  ///< where each open-file dialog opened
  std::vector<std::string> folderCaptions;
  std::vector<std::string> folderStarts;  ///< where each folder chooser opened

  std::vector<std::string> openFiles(const std::vector<FileFilter>& filters,
                                     const std::string& startFolder) override {
    fileDialogsShown.push_back(filters);
    fileDialogStarts.push_back(startFolder);
    return files;
  }
  std::string chooseFolder(const std::string& caption, const std::string& startFolder) override {
    folderCaptions.push_back(caption);
    folderStarts.push_back(startFolder);
    return folder;
  }

  /// What the options window answers (nothing: Cancel), and what it was shown.
  std::optional<std::vector<int>> options;
  struct OptionsWindow {
    std::string caption;
    std::vector<OptionGroup> groups;
  };
  std::vector<OptionsWindow> optionsWindowsShown;

  /// The fields windows shown, with their captions.
  struct FieldsWindow {
    std::string caption;
    std::vector<FieldGroup> groups;
  };
  std::vector<FieldsWindow> fieldsWindowsShown;
  void showFields(const std::string& caption, const std::vector<FieldGroup>& groups) override {
    fieldsWindowsShown.push_back({caption, groups});
  }
  std::optional<std::vector<int>> chooseOptions(const std::string& caption,
                                                const std::vector<OptionGroup>& groups) override {
    optionsWindowsShown.push_back({caption, groups});
    return options;
  }
};

/// Records whether the window is hidden behind the notification icon.
class FakeTray : public Tray {
 public:
  bool iconShown = false;
  bool windowHidden = false;

  void showIconAndHideWindow() override { iconShown = windowHidden = true; }
  void showWindowAndRemoveIcon() override { iconShown = windowHidden = false; }
};

/// Records the notifications asked for; `onShow` of the latest is the action's call-back.
class FakeNotifier : public Notifier {
 public:
  struct Shown {
    std::string summary;
    std::string body;
  };
  std::vector<Shown> shown;
  std::function<void()> onShow;

  void notify(const std::string& summary, const std::string& body,
              std::function<void()> show) override {
    shown.push_back({summary, body});
    onShow = std::move(show);
  }
};

/// Timers that tick only when the test says so.
class FakeTimers : public Timers {
 public:
  struct Timer {
    int intervalMs = 0;
    std::function<void()> tick;
  };
  std::map<int, Timer> running;  ///< started and not stopped, by number

  int start(int intervalMs, std::function<void()> tick) override {
    running[++last_] = Timer{intervalMs, std::move(tick)};
    return last_;
  }
  void stop(int id) override { running.erase(id); }
  /// Runs one tick of timer `id`; false when it does not run.
  bool fire(int id) {
    const auto found = running.find(id);
    if (found == running.end()) return false;
    const auto tick = found->second.tick;
    tick();
    return true;
  }

 private:
  int last_ = 0;
};
