#pragma once

/// The sound device's format: interleaved signed 16-bit samples.
struct AudioFormat {
  int rate = 0;
  int channels = 0;
  int bufferBytes = 0;  ///< what the device asks for in one callback

  int bytesPerSample() const { return 2 * channels; }
  int bytesPerSecond() const { return rate * bytesPerSample(); }
};
