#pragma once

#include <functional>
#include <map>
#include <string>

#include "model/ui_model.h"

/// Adds element `name` (keeping one that exists) and sets its values through `change`.
inline void addWith(UiModel& ui, const std::string& name,
                    const std::function<void(UiElement&)>& change) {
  ui.add(name);
  ui.update(name, change);
}

/// Counts the change notices of a model per element name, as a view would receive them.
class UiRecorder {
 public:
  explicit UiRecorder(UiModel& ui)
      : ui_(ui), id_(ui.observers.add([this](const std::string& name) { ++changes_[name]; })) {}
  ~UiRecorder() { ui_.observers.remove(id_); }
  UiRecorder(const UiRecorder&) = delete;
  UiRecorder& operator=(const UiRecorder&) = delete;
  /// How many notices named `name` since the recorder started or was last cleared.
  int changes(const std::string& name) const {
    const auto found = changes_.find(name);
    return found == changes_.end() ? 0 : found->second;
  }
  void clear() { changes_.clear(); }

 private:
  UiModel& ui_;
  int id_;
  std::map<std::string, int> changes_;
};
