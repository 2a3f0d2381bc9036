#pragma once

#include <string_view>

/// Whether a console line of the encoder reports an error ("…: No such file or directory",
/// "Error while decoding stream #0:1", "av_interleaved_write_frame(): No space left on
/// device"), as opposed to a banner, a statistic ("[aac @ 0x…] Qavg: 908.792") or the closing
/// "Conversion failed!", which says that the run failed but not why.
bool reportsError(std::string_view line);
