#pragma once

#include <cstdint>
#include <vector>

/// Figures of one playback, for measuring the player; they are not part of its C interface.
struct PlaybackStats {
  int64_t framesShown = 0;
  int64_t framesDropped = 0;          ///< pictures skipped because a later one was already due
  double largestAvDifference = 0;     ///< seconds between a shown picture and the sound heard
  std::vector<double> seekToPicture;  ///< seconds from each Seek call to its first picture
};

/// The figures of the last Play that returned.
PlaybackStats lastPlaybackStats();
