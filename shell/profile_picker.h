#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/problem.h"
#include "model/ui_model.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "shell/edition.h"

/// The profile picker: a column of category pictures and one panel of profile buttons at a
/// time, four nested panels beside the first video page, and a backdrop behind them. The
/// pictures swap between a normal and a highlighted bitmap as the mouse moves over them. All
/// of it lives in the element model; the view only draws it and forwards mouse moves and
/// clicks.
class ProfilePicker {
 public:
  /// Adds every panel and picture at its designed place, hidden.
  /// Whether a bitmap is there is asked of `files`.
  ProfilePicker(UiModel& ui, Prompter& prompter, Files& files);
  ProfilePicker(const ProfilePicker&) = delete;
  ProfilePicker& operator=(const ProfilePicker&) = delete;

  int highlightedCategory = -1;  ///< category whose picture is highlighted; -1 before any
  int highlightedProfile = -1;   ///< button under the pointer; -1 before any
  bool videoFirstPage = true;    ///< the video category opens on its first page
  bool audioFirstPage = true;    ///< the audio category opens on its first page

  /// Records where the bitmaps are, the edition of `executableName` and the distance of the
  /// nested panels from the first video page.
  void configure(const std::string& programFolder, std::string_view executableName,
                 int leftMoveInt);

  /// Gives every profile button, category picture and strip picture its normal bitmap; returns
  /// the bitmap files that are missing.
  std::vector<std::string> loadNormalBitmaps();

  /// Opens the picker at profile `profile`: the edition's single panel, or the full picker
  /// with the panel that holds the profile and its category highlighted.
  void open(int profile);
  /// Hides the backdrop, the category column and every panel.
  void close();
  bool isOpen() const;

  /// The pointer moved over picture `picture`; names that are not pictures of the picker are
  /// ignored.
  void mouseMove(std::string_view picture);

  /// What a click on a picture of the picker asks for.
  struct Click {
    bool handled = false;  ///< the name is a clickable picture of the picker
    int select = 0;        ///< the profile to select, 0 for none
  };
  Click click(std::string_view picture);

  /// Loads the highlighted category's icon into `im_mainico`; fails when its bitmap is missing.
  /// Categories outside 1..14 show nothing.
  [[nodiscard]] std::expected<void, Problem> showCategoryIcon();

 private:
  void addElements();
  void showBackdrop(const Rect& rect);
  void hideBackdrop();
  void resetButton(int number);
  void resetCategory(int number);
  void highlightButton(int number);
  void showPanelOf(int category);
  void openNested(int group);
  void showAlone(std::string_view panel, bool flattened);
  void turnPage(std::string_view from, std::string_view to);
  void hoverButton(int number);
  void hoverCategory(int number);
  void setVisible(std::string_view name, bool visible);
  bool isVisible(std::string_view name) const;
  Rect boundsOf(std::string_view name) const;
  /// Puts `path` into picture `name`; false (and the error box) when the file is missing.
  bool load(std::string_view name, const std::string& path);
  std::string buttonBitmap(int number, bool highlighted) const;
  std::string categoryBitmap(int number, bool highlighted) const;
  bool isBitmapFile(const std::string& path) const;

  UiModel& ui_;
  Prompter& prompter_;
  Files& files_;
  std::string folder_;
  PickerEdition edition_;
  bool brand_ = false;  ///< the brand edition places single panels at a fixed left
  int leftMoveInt_ = 6;
};
