#pragma once

#include <cstdint>
#include <string>

/// The probed properties of one source file; one record per job-list row, in row order.
struct Toriginalinfo {
  std::string filename;     ///< full path of the source file
  std::string resolution;   ///< frame size "WxH" (default "320x240")
  std::string duration;     ///< length "HH:MM:SS"; the trimmed length after trimming
  std::string videobit;     ///< video bit rate, kbit/s, decimal text
  std::string audiobit;     ///< audio bit rate, kbit/s, decimal text
  std::string videoformat;  ///< video codec text
  std::string audioformat;  ///< audio codec text
  std::string sample;       ///< sample-rate text, leading blank included (" 44100 Hz")
  std::string channels;     ///< channel text, leading blank included (" stereo")
  std::string frame;        ///< frame-rate text
};

/// The trim window of one row, in seconds.
struct TimeWindow {
  int32_t fullseconds = 0;   ///< the source length; limit of forward seeks when trimming
  int32_t startseconds = 0;  ///< trim start
  int32_t endseconds = 0;    ///< trim end
};
