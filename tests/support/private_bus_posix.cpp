#include "tests/support/private_bus.h"

#include <signal.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "tests/support/test_env.h"

PrivateBus::PrivateBus() {
  // The daemon forks into the background and prints its address and its process number.
  std::istringstream printed(
      captureProgram({"dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"}));
  printed >> address_ >> pid_;
  if (address_.empty() || pid_ <= 0) throw std::runtime_error("dbus-daemon did not start");
}

PrivateBus::~PrivateBus() {
  kill(pid_, SIGTERM);
}
