#pragma once

#include <map>
#include <string>

/// What the encoder's tools tell of a media file, as ffprobe's "flat" keys: format.format_name,
/// format.duration, format.tags.major_brand, and for each stream N streams.stream.N.codec_type,
/// .codec_name, .codec_tag_string, .width, .height, .channels, .sample_rate and, where ffprobe
/// reads them, .duration. Empty when the file cannot be read.
std::map<std::string, std::string> mediaValues(const std::string& path);
