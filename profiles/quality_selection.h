#pragma once

#include <string>

/// What the four quality lists say at the moment a job record is filled or an estimate made:
/// the picked entries, reduced to what the command line and the estimate read.
struct QualitySelection {
  bool sizeEnabled = true;     ///< cb_size enabled
  std::string sizeText;        ///< picked cb_size text ("320x240(4:3)", "PAL", "No Video")
  bool sizeIsSource = false;   ///< "The original width and height" picked
  int videoIndex = 2;          ///< cb_videobitrate item index (0..4 are the quality entries)
  bool videoIsSource = false;  ///< "The Original Video Quliay" picked
  int audioIndex = 2;          ///< cb_audiobitrate item index
  bool audioIsSource = false;  ///< "The Original Audio Quliay" picked
  int channelIndex = 1;        ///< cb_channel item index: 0 "Mono", 1 "Stereo"
};
