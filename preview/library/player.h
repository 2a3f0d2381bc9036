#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "preview/library/panel_size.h"
#include "preview/library/playback_controls.h"
#include "preview/library/playback_stats.h"

class Playback;

/// Where a playback's output goes. Everything but panelSize() is called on the thread that
/// runs Player::run.
class PlaybackHost {
 public:
  /// Asked from the decoding thread for every picture.
  virtual PanelSize panelSize() const = 0;
  virtual void showFrame(const uint32_t* pixels, int width, int height) = 0;
  virtual void pump() = 0;
  virtual void reportPosition(double seconds) = 0;

 protected:
  ~PlaybackHost() = default;
};

/// One Play call: opens the file, plays it, and meanwhile hands pictures, positions and pump
/// calls to the host on the calling thread. seek, togglePause and stop are for other threads
/// and for the host's callbacks.
class Player {
 public:
  Player(PlaybackHost& host, double start, bool paused) : host_(host), controls_(start, paused) {}

  /// Returns when the file has played out, after stop(), or at once when it cannot be played.
  void run(const std::string& path);
  void seek(double seconds);
  void togglePause();
  void stop();
  /// The figures of the playback so far; read after run() returned.
  const PlaybackStats& stats() const { return stats_; }

 private:
  /// What the calling thread has handed to the host so far.
  struct Delivery {
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    std::optional<double> shownPosition;  ///< the time of the picture handed over last
    double lastReport = 0;
    std::optional<double> reported;
  };

  /// Hands out the newest picture, the position and pump calls until the playback ends.
  void deliver(Playback& playback);
  /// Hands the newest picture to the host, and the position when it is time for a report (or
  /// `reportNow`) and it has moved. While paused the position is the time of the picture the
  /// host shows, which the clocks have run a little past.
  void handOver(Playback& playback, Delivery& delivery, bool reportNow);

  PlaybackHost& host_;
  PlaybackControls controls_;
  PlaybackStats stats_;
};
