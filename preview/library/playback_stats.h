#pragma once

#include <cstdint>
#include <optional>
#include <vector>

/// How one seek reached the panel, in seconds from its Seek call.
struct SeekTiming {
  double askedAt = 0;               ///< monotonic time of the Seek call
  std::optional<double> toPicture;  ///< to its first picture, its key picture or its target's
  std::optional<double> toExact;    ///< to the picture at its target
};

/// Figures of one playback, for measuring the player; they are not part of its C interface.
struct PlaybackStats {
  int64_t framesShown = 0;
  int64_t framesDropped = 0;       ///< pictures skipped because a later one was already due
  double largestAvDifference = 0;  ///< seconds between a shown picture and the sound heard
  std::vector<SeekTiming> seeks;   ///< each seek that showed a picture, in order
};

/// The figures of the last Play that returned.
PlaybackStats lastPlaybackStats();
