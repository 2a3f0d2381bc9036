#pragma once

#include <functional>
#include <string>

/// Desktop notifications: a short word to the user while the window is out of sight.
class Notifier {
 public:
  virtual ~Notifier() = default;
  /// Shows `summary` and `body` with a "Show" action that runs `onShow`. Returns at once; where
  /// the desktop offers no notifications nothing is shown and `onShow` never runs.
  virtual void notify(const std::string& summary, const std::string& body,
                      std::function<void()> onShow) = 0;
};
