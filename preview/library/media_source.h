#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "preview/library/av_handles.h"

/// Turns a stream's timestamps into seconds from the start of the file.
struct StreamTime {
  AVRational timeBase{1, 1};
  int64_t fileStart = 0;  ///< the file's first timestamp, in AV_TIME_BASE units

  double seconds(int64_t timestamp) const {
    return static_cast<double>(timestamp) * av_q2d(timeBase) -
           static_cast<double>(fileStart) / AV_TIME_BASE;
  }
};

/// One stream the preview plays, with its opened decoder.
struct MediaStream {
  int index = -1;
  CodecHandle codec;
  StreamTime time;
};

/// An opened file and the streams the preview plays: its best picture and its best sound.
struct MediaSource {
  FormatHandle format;
  int64_t fileStart = 0;  ///< in AV_TIME_BASE units
  std::optional<MediaStream> video;
  std::optional<MediaStream> audio;
  double frameDuration = 0.04;    ///< seconds a picture lasts, from the frame rate
  AVRational sampleAspect{0, 1};  ///< the stream's pixel shape, 0 when unknown
};

/// Opens `path` and the decoders of its streams. Nothing when the file cannot be read or has
/// neither picture nor sound; `interrupt` ends a slow open early.
std::optional<MediaSource> openMedia(const std::string& path, const AVIOInterruptCB& interrupt);

/// Moves the reading position to the key frame at or before `seconds` from the file's start.
bool seekMedia(AVFormatContext* format, int64_t fileStart, double seconds);
