#pragma once

#include <memory>
#include <string>

/// Held while the machine must stay awake; releasing it (destroying it) lets the machine sleep
/// again. The system releases it too when the program ends in any way, a crash included.
class SleepLock {
 public:
  virtual ~SleepLock() = default;
};

/// Keeps the machine from sleeping or going idle while a batch converts.
class SleepInhibitor {
 public:
  virtual ~SleepInhibitor() = default;

  /// A lock that blocks sleep and idle until it is destroyed, shown to the user with `why`;
  /// null where the system offers no such lock, and the batch runs without it.
  virtual std::unique_ptr<SleepLock> inhibit(const std::string& why) = 0;
};

/// The system's inhibitor: the login manager on the system bus, which shows its locks as taken
/// by `who` (the program's name).
std::unique_ptr<SleepInhibitor> systemSleepInhibitor(std::string who);
