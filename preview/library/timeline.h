#pragma once

#include <atomic>
#include <mutex>
#include <optional>

/// Where one stretch of playback starts: serial 0 at the first position, and each seek starts
/// the next serial at its target. Packets, frames and sound carry the serial they were read
/// under, so whatever is older than the current serial is dropped.
struct TimelineStart {
  int serial = 0;
  double position = 0;            ///< seconds from the start of the file
  std::optional<double> askedAt;  ///< monotonic time of the Seek call that started it
};

/// A seek someone asked for and the reader has not carried out yet.
struct SeekRequest {
  double position = 0;
  double askedAt = 0;      ///< monotonic time of the first Seek call for it
  double lastAskedAt = 0;  ///< and of the latest, when it was repeated
};

/// The current timeline serial and the seek requests that lead to the next. Safe from any
/// thread; `serial()` takes no lock, for the sound callback.
class Timeline {
 public:
  explicit Timeline(double start);
  /// Asks for a seek at monotonic time `askedAt`; a newer request replaces one not yet carried
  /// out. A dragged seek bar asks for the same second at every mouse move, and starting over
  /// each time would show nothing or set the picture back again and again: so a request for the
  /// current timeline's start changes nothing while its picture there is still on its way, or
  /// when that position was asked for a moment before.
  void request(double position, double askedAt);
  std::optional<SeekRequest> takeRequest();
  /// Starts the next serial at the request's position and returns it.
  int begin(const SeekRequest& request);
  TimelineStart current() const;
  int serial() const { return serial_.load(std::memory_order_acquire); }
  /// The picture at the start of timeline `serial` has been shown: a request for that position
  /// now starts over from it.
  void arrived(int serial);

 private:
  mutable std::mutex mutex_;
  TimelineStart current_;
  bool arrived_ = false;     // the current timeline's picture at its start has been shown
  double lastAsked_ = -1e9;  // when the current timeline's start was last asked for
  std::optional<SeekRequest> pending_;
  std::atomic<int> serial_{0};
};
