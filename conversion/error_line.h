#pragma once

#include <string_view>

/// Whether a console line of the encoder reports an error ("…: No such file or directory",
/// "Error while decoding stream #0:1", "av_interleaved_write_frame(): No space left on
/// device", a codec library's "x265 [error]: …"), as opposed to a banner, a statistic
/// ("[aac @ 0x…] Qavg: 908.792", "x265 [info]: frame I: …") or the closing "Conversion
/// failed!", which says that the run failed but not why.
bool reportsError(std::string_view line);

/// Whether a line is a codec library's own report of a fault ("x265 [error]: …",
/// "Svt[error]: …"). It names the cause, which the encoder's own line after it ("Error
/// initializing output stream 0:0 -- Error while opening encoder …") only guesses at.
bool isLibraryError(std::string_view line);

/// Whether a line is a codec library's banner, setting or statistic ("x265 [info]: …",
/// "x265 [warning]: …", "Svt[info]: …", x265's closing "encoded 250 frames in 8.21s …"). The
/// libraries print these on the encoder's console between its own lines; they never tell why
/// a run failed.
bool isLibraryChatter(std::string_view line);
