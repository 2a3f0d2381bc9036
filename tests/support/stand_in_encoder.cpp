// A stand-in for the encoder in tests of pausing and stopping: it notes its process id in the
// file `pid` of its working folder, then prints an encoder's progress line every 50 ms,
// overwriting the previous one, until it is ended.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>  // getpid, which MinGW declares here too

int main() {
  // Written aside and renamed, so that a reader never sees half a number.
  std::ofstream("pid.part") << getpid() << '\n';
  std::filesystem::rename("pid.part", "pid");
  for (int i = 1;; ++i) {
    std::fprintf(stderr, "frame=%d fps=25 q=2.0 size=1kB time=%d.00 bitrate=1.0kbits/s speed=1x\r",
                 i, i);
    std::fflush(stderr);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}
