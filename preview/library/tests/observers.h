#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "preview/library/preview_api.h"

/// Seconds on the steady clock.
double nowSeconds();

/// Polls `condition` every few milliseconds until it holds or `seconds` have passed.
bool waitUntil(const std::function<bool()>& condition, double seconds);

/// What a picture shows, judged by one pixel.
enum class Hue { black, red, blue, other };
Hue hueOf(uint32_t pixel);

/// A panel that records what the library hands it. Tests may hook into its callbacks.
class RecordingPanel {
 public:
  struct Frame {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<uint32_t> pixels;
  };

  RecordingPanel();
  PreviewPanel* handle() { return &panel_; }

  size_t frameCount() const;
  Frame lastFrame() const;
  /// The hue at the centre of every frame so far, in order.
  std::vector<Hue> centreHues() const;
  int pumpCount() const;
  /// The longest time between two pump calls, in seconds.
  double longestPumpGap() const;
  /// The threads the frame and pump callbacks ran on.
  std::vector<std::thread::id> callbackThreads() const;

  /// Called after each frame is recorded, with the number of frames so far.
  std::function<void(size_t)> onFrame;
  /// Called after each pump is recorded.
  std::function<void()> onPump;

 private:
  static void frame(void* context, const uint32_t* pixels, int width, int height, int stride);
  static void pump(void* context);

  PreviewPanel panel_{};
  mutable std::mutex mutex_;
  size_t frames_ = 0;
  Frame last_;
  std::vector<Hue> hues_;
  int pumps_ = 0;
  double lastPump_ = 0;
  double longestGap_ = 0;
  std::vector<std::thread::id> threads_;
};

/// The positions reported through SetEventFuntion, kept for the whole program.
struct PositionReport {
  double seconds = 0;
  double at = 0;
  std::thread::id thread;
};

class PositionLog {
 public:
  /// The function to pass to SetEventFuntion.
  static void record(double seconds);
  static void clear();
  static std::vector<PositionReport> reports();
  /// The latest position, or -1 when none was reported.
  static double latest();
};

/// Play on a thread of its own; stopped and joined when it goes.
class BackgroundPlay {
 public:
  explicit BackgroundPlay(const std::string& path);
  ~BackgroundPlay();
  BackgroundPlay(const BackgroundPlay&) = delete;
  BackgroundPlay& operator=(const BackgroundPlay&) = delete;

  /// Waits up to `seconds` for Play to return; true when it has.
  bool waitForReturn(double seconds);
  /// When Play returned, in nowSeconds().
  double returnedAt() const;

 private:
  mutable std::mutex mutex_;
  double returnedAt_ = -1;
  std::thread thread_;
};
