#pragma once

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/preview_engine.h"

/// A preview library that plays nothing: `Play` blocks until `Stop` or `finish`, and the test
/// reports positions through the callback the controller set. As the real library, a `Stop`
/// that comes before `Play` makes that `Play` return at once; `InitPreviewWindow` begins the
/// next preview. Every call is recorded as a
/// short text ("Init 276x156", "Seek 5", "Play clip.mp4", "Pause", "Stop", "Destroy").
class FakePreviewEngine : public PreviewEngine {
 public:
  void InitPreviewWindow(void*, int width, int height) override {
    std::lock_guard lock(mutex_);
    calls_.push_back("Init " + std::to_string(width) + "x" + std::to_string(height));
    ended_ = false;
  }
  void SetEventFuntion(PreviewEventFunction function) override {
    std::lock_guard lock(mutex_);
    callback_ = function;
  }
  void Seek(double seconds) override { record("Seek " + std::to_string(int(seconds))); }
  /// Run by `Play` on its own thread before it waits: what the user does while a playback
  /// on the user-interface thread keeps that thread's events flowing.
  std::function<void()> duringPlay;

  void Play(const std::string& path) override {
    // Taken with the start, so that a Play on its way in never runs what a test meant for the
    // next one.
    std::function<void()> during;
    {
      std::lock_guard lock(mutex_);
      calls_.push_back("Play " + path);
      playing_ = true;
      during = std::exchange(duringPlay, nullptr);
      changed_.notify_all();
    }
    if (during) during();
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return ended_; });
    playing_ = false;
    changed_.notify_all();
  }
  void Pause() override { record("Pause"); }
  void Stop() override {
    std::lock_guard lock(mutex_);
    calls_.emplace_back("Stop");
    ended_ = true;
    changed_.notify_all();
  }
  void DestroyPreviewWindow() override { record("Destroy"); }

  /// Reports the playback position as the library would, from the test's thread.
  void report(double seconds) {
    PreviewEventFunction function = nullptr;
    {
      std::lock_guard lock(mutex_);
      function = callback_;
    }
    if (function != nullptr) function(seconds);
  }
  /// Ends a blocked `Play` as the end of the file would, and waits until it has returned.
  void finish() {
    std::unique_lock lock(mutex_);
    ended_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return !playing_; });
  }
  /// Waits until `Play` has been entered.
  void awaitPlay() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return playing_; });
  }
  /// The calls so far, and forgets them.
  std::vector<std::string> takeCalls() {
    std::lock_guard lock(mutex_);
    return std::exchange(calls_, {});
  }
  int count(const std::string& call) {
    std::lock_guard lock(mutex_);
    return int(std::count(calls_.begin(), calls_.end(), call));
  }

 private:
  void record(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> calls_;
  PreviewEventFunction callback_ = nullptr;
  bool ended_ = false;
  bool playing_ = false;
};
