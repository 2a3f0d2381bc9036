#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "model/observers.h"

/// The largest coordinate or size, in pixels, that the skin and layout files may give: beyond
/// an 8K screen, and far below what could overflow a sum or exhaust memory when drawn.
inline constexpr int kMostPixels = 10000;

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
  bool flat = false;           ///< panels: drawn flat with a single-line border
  std::string hint;            ///< what the control does, shown when the pointer rests on it
};

/// Elements addressed by name (`bt_start`, `cb_size`, the skin's "hint", "convertpos", …).
/// A name that was never added is absent: skin elements the skin lacks are skipped. Every
/// change goes through `add` or `update` and is reported to the observers with the element's
/// name, also when the values stay the same (the element is to be drawn again).
class UiModel {
 public:
  /// Listeners called with the element's name after every change.
  Observers<const std::string&> observers;

  /// Adds an element with default values and reports it; an element of that name is kept as
  /// it is.
  void add(std::string_view name) {
    const auto [added, isNew] = elements_.try_emplace(std::string(name));
    if (isNew) observers.notify(added->first);
  }
  bool has(std::string_view name) const { return elements_.contains(name); }
  /// The element, or null when absent.
  const UiElement* find(std::string_view name) const {
    const auto found = elements_.find(name);
    return found == elements_.end() ? nullptr : &found->second;
  }
  /// Changes an element if present and reports it; absent elements are skipped. Returns
  /// whether the element exists.
  bool update(std::string_view name, const std::function<void(UiElement&)>& change) {
    const auto found = elements_.find(name);
    if (found == elements_.end()) return false;
    change(found->second);
    observers.notify(found->first);
    return true;
  }
  const std::map<std::string, UiElement, std::less<>>& all() const { return elements_; }

 private:
  std::map<std::string, UiElement, std::less<>> elements_;
};
