#include "conversion/error_line.h"

#include <gtest/gtest.h>

namespace {

// Catches a reason taken from a statistics line or the closing summary, and a real fault
// passed over.
TEST(ErrorLine, TellsLinesThatNameAFaultFromTheRest) {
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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(reportsError(c.line), c.error);
  }
}

}  // namespace
