#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process.h"

/// One child started through FakeProcesses: what it was started with, what was asked of it,
/// and the means to make it print and end. Shared between the fake and the handle it returned,
/// so the test can still look at it after the handle is gone.
struct FakeChild {
  ProcessOptions options;
  ProcessCallbacks callbacks;
  int suspends = 0;
  int resumes = 0;
  int terminates = 0;
  bool ended = false;
  bool destroyed = false;  ///< the handle was destroyed: no callback may follow
  /// Told after each suspend, resume and terminate, for a test that plays the child.
  std::function<void()> onControl;

  /// Delivers an output chunk as the child's reader would.
  void output(std::string_view chunk) {
    if (!ended && !destroyed && callbacks.onOutput) callbacks.onOutput(chunk);
  }
  /// Ends the child with an exit status, once; nothing when the handle is already destroyed.
  void end(int exitCode) {
    if (ended || destroyed) return;
    ended = true;
    if (callbacks.onEnd) callbacks.onEnd(exitCode);
  }
};

/// Records every start and hands out children the test drives by hand. A scripted error makes
/// the next start fail with that reason.
class FakeProcesses : public Processes {
 public:
  std::vector<std::shared_ptr<FakeChild>> started;
  std::vector<ProcessOptions> detached;  ///< programs started to live on after this one
  /// The end call-back given with each of `detached`, in the same order (empty when none was).
  std::vector<std::function<void(int exitCode)>> detachedEnds;
  std::optional<std::string> failNextStart;
  /// Told of each child started, for a test that plays the children as they come.
  std::function<void(const std::shared_ptr<FakeChild>&)> onStart;

  StartResult start(const ProcessOptions& options, ProcessCallbacks callbacks) override {
    if (failNextStart) {
      const std::string reason = *failNextStart;
      failNextStart.reset();
      return std::unexpected(Problem{"", reason});
    }
    auto child = std::make_shared<FakeChild>();
    child->options = options;
    child->callbacks = std::move(callbacks);
    started.push_back(child);
    if (onStart) onStart(child);
    return std::make_unique<Handle>(child);
  }

  std::expected<void, Problem> startDetached(const ProcessOptions& options,
                                             std::function<void(int exitCode)> onEnd) override {
    detached.push_back(options);
    detachedEnds.push_back(std::move(onEnd));
    return {};
  }
  using Processes::startDetached;

  /// The most recently started child.
  FakeChild& last() { return *started.back(); }

 private:
  class Handle : public ChildProcess {
   public:
    explicit Handle(std::shared_ptr<FakeChild> child) : child_(std::move(child)) {}
    ~Handle() override { child_->destroyed = true; }
    void suspend() override { control(child_->suspends); }
    void resume() override { control(child_->resumes); }
    void terminate() override { control(child_->terminates); }

   private:
    void control(int& count) {
      ++count;
      if (child_->onControl) child_->onControl();
    }

    std::shared_ptr<FakeChild> child_;
  };
};
