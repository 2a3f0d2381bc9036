#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

/// A rectangle in window pixels.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

/// One ordinary control or skin element as the core sees it. The view renders these and
/// forwards events; every decision is taken in the core.
struct UiElement {
  std::string text;            ///< caption or text
  std::optional<Rect> bounds;  ///< position and size, when the core has set one
  bool visible = true;
  bool enabled = true;
  std::string bitmap;          ///< normal bitmap path (image buttons, pictures)
  std::string bitmapDown;      ///< pressed bitmap path (image buttons)
  std::string bitmapDisabled;  ///< disabled bitmap path (image buttons)
  int position = 0;            ///< scroll-bar position
  int repaints = 0;            ///< how often the core asked for a redraw
};

/// Elements addressed by name (`bt_start`, `cb_size`, the skin's "hint", "convertpos", …).
/// A name that was never added is absent: skin elements the skin lacks are skipped.
class UiModel {
 public:
  /// Observer called with the element's name after every change.
  std::function<void(const std::string& name)> onChange;

  /// Adds (or keeps) an element so that later lookups find it.
  UiElement& add(const std::string& name) { return elements_[name]; }
  bool has(const std::string& name) const { return elements_.contains(name); }
  /// The element, or null when absent.
  UiElement* find(const std::string& name) {
    const auto found = elements_.find(name);
    return found == elements_.end() ? nullptr : &found->second;
  }
  const UiElement* find(const std::string& name) const {
    const auto found = elements_.find(name);
    return found == elements_.end() ? nullptr : &found->second;
  }
  /// Changes an element if present and reports it; absent elements are skipped.
  void update(const std::string& name, const std::function<void(UiElement&)>& change) {
    UiElement* element = find(name);
    if (element == nullptr) return;
    change(*element);
    if (onChange) onChange(name);
  }
  const std::map<std::string, UiElement>& all() const { return elements_; }

 private:
  std::map<std::string, UiElement> elements_;
};
