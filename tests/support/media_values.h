#pragma once

#include <map>
#include <string>

/// What the encoder's tools tell of a media file, as ffprobe's "flat" keys: format.format_name,
/// format.duration, format.tags.major_brand, and for each stream N streams.stream.N.codec_type,
/// .codec_name, .codec_tag_string, .width, .height, .channels, .sample_rate. Empty when the file
/// cannot be read.
std::map<std::string, std::string> mediaValues(const std::string& path);

/// The seconds of the stream `streamSelector` ("v:0", "a:0") as ffprobe writes them ("2.960000"),
/// "N/A" when the container tells none, empty when there is no such stream.
std::string streamDuration(const std::string& path, const std::string& streamSelector);
