#pragma once

#include <string>

/// The media the preview tests play, made with the encoder on first use and kept for the rest
/// of the test program.
enum class Clip {
  h264AacMp4,     ///< 2.5 s test pattern with a tone, H.264 and AAC in MP4
  mpeg4Mp3Avi,    ///< 2.5 s test pattern with a tone, MPEG-4 and MP3 in AVI
  videoOnly,      ///< 2.5 s test pattern, H.264 in MP4, no sound
  audioOnly,      ///< 2.5 s tone, AAC in MP4, no picture
  redThenBlue,    ///< 6 s with a tone: red for 3 s, then blue; key frames every 2 s
  wideRedPixels,  ///< 1 s of red 160x120 whose pixels are twice as wide as high
  lateSound,      ///< 2.5 s: red for 1 s, then blue; its tone begins at 1 s
  counting,       ///< 5 s with a tone whose pictures tell their time (see makeCountingClip)
  randomBytes,    ///< no media at all
  truncatedMp4,   ///< the first third of h264AacMp4, without its index
};

/// The clip's path; fails the test when the encoder cannot make it.
std::string clipPath(Clip clip);

/// The length of a clip that plays, in seconds.
double clipSeconds(Clip clip);
