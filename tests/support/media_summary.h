#pragma once

#include <string>

/// The first stream of one kind in a media file, as ffprobe reports it; empty texts when the
/// file has no such stream.
struct StreamSummary {
  std::string codec;     ///< codec_name, e.g. "mpeg4"
  std::string codecTag;  ///< codec_tag_string, e.g. "XVID" or "[0][0][0][0]"
  std::string width, height;
  std::string channels, sampleRate;
};

/// Container and first video and audio streams of a media file, read with one ffprobe run.
struct MediaSummary {
  std::string format;    ///< format_name, e.g. "avi" or "mov,mp4,m4a,3gp,3g2,mj2"
  std::string brand;     ///< major_brand of ISO media files without trailing blanks, else ""
  std::string duration;  ///< seconds as ffprobe writes them, "N/A" when the file has none
  StreamSummary video;
  StreamSummary audio;
};

/// Probes `path`; a file ffprobe cannot read gives an all-empty summary.
MediaSummary summarizeMedia(const std::string& path);
