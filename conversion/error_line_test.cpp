/*
 * Checks the three line classifiers against sample console lines. The first test runs each case
 * through reportsError alone. The second runs each line through isLibraryError and
 * isLibraryChatter together, so a line must land in exactly one of error, chatter or neither. Both
 * loops tag failures with the line under test through SCOPED_TRACE, so a failing case names
 * itself.
 */
#include "conversion/error_line.h"

#include <gtest/gtest.h>

namespace {

// Catches a reason taken from a statistics line or the closing summary, and a real fault
// passed over.
TEST(ErrorLine, TellsLinesThatNameAFaultFromTheRest) {
  // Pairs a line with the verdict reportsError should give. "Error initializing output stream 0:0
  // -- " on its own expects false, since none of the listed phrases occurs in it. The same prefix
  // followed by "Error while opening encoder" expects true through the phrase "Error while".
  struct Case {
    const char* line;
    bool error;
  } cases[] = {
      {"av_interleaved_write_frame(): No space left on device", true},
      {"/media/gone.mp4: No such file or directory", true},
      {"Error while decoding stream #0:1: Invalid data found when processing input", true},
      {"Could not write header for output file #0 (incorrect codec parameters ?): Invalid "
       "argument",
       true},
      {"/out/clip.avi: Permission denied", true},
      {"Error initializing output stream 0:0 -- Error while opening encoder", true},
      {"Error initializing output stream 0:0 -- ", false},
      {"Unknown encoder 'libfoo'", true},
      {"[aac @ 0x55d0c1a0] Qavg: 908.792", false},
      {"[aac @ 0x5566a21d8180] 2 frames left in the queue on closing", false},
      {"Conversion failed!", false},
      {"size=      27kB time=00:00:03.01 bitrate=  72.6kbits/s speed=11.1x", false},
      {"video:0kB audio:26kB subtitle:0kB other streams:0kB global headers:0kB", false},
      {"  Stream #0:1 -> #0:1 (aac (native) -> aac (native))", false},
      {"", false},
      // Lines of the codec libraries, as this machine's encoder prints them.
      {"x265 [error]: picture dimensions are out of range for specified level", true},
      {"Svt[error]: Instance 1: Source Width must be at least 64", true},
      {"x265 [info]: HEVC encoder version 3.5+1-f0c1022b6", false},
      {"Svt[info]: SVT [config]: BRC mode / target bitrate (kbps)\t\t\t\t: VBR / 300 ", false},
      {"encoded 25 frames in 3.46s (7.22 fps), 269.58 kb/s, Avg QP:30.63", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(reportsError(c.line), c.error);
  }
}

// Catches a codec library's banner taken for a fault or for a line worth showing, its error
// taken for chatter, and the encoder's own lines (which merely name a library) taken for the
// library's.
TEST(ErrorLine, TellsTheCodecLibrariesLinesApart) {
  // "other" covers lines that only name a library in brackets, such as "[libx265 @ …]", which
  // start with neither library prefix. It also covers "encoded by me", which starts like x265's
  // summary but lacks " frames in ".
  enum Kind { error, chatter, other };
  struct Case {
    const char* line;
    Kind kind;
  } cases[] = {
      {"x265 [error]: picture dimensions are out of range for specified level", error},
      {"Svt[error]: Instance 1: Source Height must be at least 64", error},
      {"x265 [info]: build info [Linux][GCC 12.2.0][64 bit] 8bit+10bit+12bit", chatter},
      {"x265 [warning]: Source height < 720p; disabling lookahead-slices", chatter},
      {"x265 [info]: frame B:     19, Avg QP:31.89  kb/s: 180.58  ", chatter},
      {"encoded 25 frames in 3.46s (7.22 fps), 269.58 kb/s, Avg QP:30.63", chatter},
      {"Svt[info]: -------------------------------------------", chatter},
      {"Svt[info]: Number of logical cores available: 2", chatter},
      {"[libx265 @ 0x5608ca298540] Cannot open libx265 encoder.", other},
      {"[libsvtav1 @ 0x563b39c02680] Error setting encoder parameters: bad parameter "
       "(0x80001005)",
       other},
      {"Error initializing output stream 0:0 -- Error while opening encoder for output stream "
       "#0:0 - maybe incorrect parameters such as bit_rate, rate, width or height",
       other},
      {"frame=   25 fps=7.2 q=31.0 Lsize=      46kB time=00:00:01.02 bitrate= 371.5kbits/s "
       "speed=0.295x    ",
       other},
      {"encoded by me", other},
      {"", other},
  };
  // Both predicates are checked on every line, so a line taken for both error and chatter fails.
  // For example, "x265 [warning]: …" must give false then true, since its level text starts with
  // "warning]", not "error]".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(isLibraryError(c.line), c.kind == error);
    EXPECT_EQ(isLibraryChatter(c.line), c.kind == chatter);
  }
}

}  // namespace
