#include "platform/power_off.h"

std::expected<void, Problem> powerOff(Processes& processes) {
  // The service manager shuts down on behalf of the user's session; the request returns at
  // once and the shutdown follows.
  return processes.startDetached({{"systemctl", "poweroff"}, {}, false});
}
