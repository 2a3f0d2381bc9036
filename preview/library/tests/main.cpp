#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  // The tests play sound on SDL's silent device, which keeps time like a real one.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
