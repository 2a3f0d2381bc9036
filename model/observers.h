#pragma once

#include <functional>
#include <utility>
#include <vector>

/// The listeners of one model's change notices. Any number may listen (the window's view and
/// a test's recorder side by side); each is called in the order it was added, on the thread
/// that made the change.
template <typename... Args>
class Observers {
 public:
  using Callback = std::function<void(Args...)>;

  /// Adds a listener; the number returned removes it again.
  int add(Callback callback) {
    callbacks_.emplace_back(next_, std::move(callback));
    return next_++;
  }

  void remove(int id) {
    std::erase_if(callbacks_, [id](const auto& entry) { return entry.first == id; });
  }

  /// Tells every listener. A listener added or removed meanwhile takes effect from the next
  /// notice on.
  void notify(Args... args) const {
    const auto callbacks = callbacks_;
    for (const auto& entry : callbacks) entry.second(args...);
  }

 private:
  std::vector<std::pair<int, Callback>> callbacks_;
  int next_ = 0;
};
