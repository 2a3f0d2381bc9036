#pragma once

#include <string>

/// The first stream of one kind in a media file, as the encoder's tools report it; empty texts when
/// the file has no such stream.
struct StreamSummary {
  std::string codec;     ///< codec_name, e.g. "mpeg4"
  std::string codecTag;  ///< codec_tag_string, e.g. "XVID" or "[0][0][0][0]"
  std::string width, height;
  std::string channels, sampleRate;
};

/// Container and first video and audio streams of a media file, read in one run.
struct MediaSummary {
  std::string format;    ///< format_name, e.g. "avi" or "mov,mp4,m4a,3gp,3g2,mj2"
  std::string brand;     ///< major_brand of ISO media files without trailing blanks, else ""
  std::string duration;  ///< seconds as ffprobe writes them, "N/A" when the file has none
  StreamSummary video;
  StreamSummary audio;
};

/// Probes `path`; a file that cannot be read gives an all-empty summary.
MediaSummary summarizeMedia(const std::string& path);

/// One value of the container or of a stream, by ffprobe's names: ("format=duration"),
/// ("stream=codec_name", "v:0") for the first video stream, ("stream=width") for the first
/// stream of any kind. Empty when the file or the stream has no such value.
std::string mediaValue(const std::string& path, const std::string& entry,
                       const std::string& streamSelector = {});
