#pragma once

#include <string>

/// A message bus of the tests' own, started for the object's life: services faked on it stand
/// in for the system's (the login manager) or the desktop's (notifications).
class PrivateBus {
 public:
  PrivateBus();
  ~PrivateBus();
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  /// The bus's address, as DBUS_SYSTEM_BUS_ADDRESS and DBUS_SESSION_BUS_ADDRESS take it.
  const std::string& address() const { return address_; }

 private:
  std::string address_;
  int pid_ = 0;
};
