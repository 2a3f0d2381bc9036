#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>

#include "preview/library/playback_stats.h"
#include "preview/library/player.h"
#include "preview/library/preview_api.h"

/// The library's one preview: the panel it draws into, the position callback, the running
/// Player, and the requests made while none runs, which the next Play takes up. Safe from any
/// thread, and from inside the panel's callbacks.
class Controller final : public PlaybackHost {
 public:
  static Controller& instance();

  /// Binds the panel (null: draw nothing) and forgets requests left from an earlier preview.
  void bindPanel(const PreviewPanel* panel, int width, int height);
  /// Unbinds the panel, waiting for a call into it on another thread to return.
  void releasePanel();
  void setPositionCallback(void (*callback)(double seconds));
  void seek(double seconds);
  void togglePause();
  void stop();
  /// Plays `path` on this thread; returns at once while another Play runs.
  void play(const char* path);
  PlaybackStats lastStats();

  PanelSize panelSize() const override;
  void showFrame(const uint32_t* pixels, int width, int height) override;
  void pump() override;
  void reportPosition(double seconds) override;

 private:
  Controller() = default;

  /// Requests made while no Play runs.
  struct Pending {
    std::optional<double> seek;
    bool paused = false;
    bool stop = false;
  };

  std::mutex controlMutex_;
  Player* player_ = nullptr;
  Pending pending_;
  PlaybackStats lastStats_;

  // Held while the panel is called, so unbinding waits for a call on another thread; recursive,
  // so the panel's own callbacks may unbind it.
  std::recursive_mutex panelMutex_;
  std::optional<PreviewPanel> panel_;
  std::atomic<uint64_t> panelSize_{0};  // width << 32 | height, read for every picture

  std::atomic<void (*)(double)> positionCallback_{nullptr};
};
