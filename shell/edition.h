#pragma once

#include <span>
#include <string>
#include <string_view>

/// How the program's file name narrows the profile picker.
struct PickerEdition {
  enum class Kind {
    Full,         ///< the category column and every panel
    SinglePanel,  ///< one panel alone at the category column's place
    Closed,       ///< the picker only closes
  };
  Kind kind = Kind::Full;
  std::string_view panel;  ///< the panel shown alone
  bool flattened = false;  ///< the panel is drawn flat with its rows moved up by one pixel

  bool operator==(const PickerEdition&) const = default;
};

/// One word of the program's file name and what it decides. The default profile and the
/// picker test the same words in different orders; the first word found in the lower-cased
/// name decides each.
struct EditionWord {
  std::string_view word;
  int defaultProfile;  ///< the profile of a first start
  int pickerRank;      ///< the word's place in the picker's order, from 0
  PickerEdition picker;
};

/// The words in the order the default profile tests them ("avi" before "ipod"). A word
/// matches anywhere in the name: "rm" also inside "format".
std::span<const EditionWord> editionWords();

/// The profile of a first start when no word is found.
inline constexpr int kNoEditionProfile = 1;
/// The brand edition's word: its picker and DVD menu sit where its own skin draws them.
inline constexpr std::string_view kBrandWord = "mirel";
/// Folder of the title images, below the program folder.
inline constexpr const char* kTitleImageFolder = "images/main/";

/// What the program's own file name makes of it, so that one build ships under several names.
struct Edition {
  int defaultProfile = kNoEditionProfile;
  PickerEdition picker;
  bool brand = false;
  std::string titleImage;  ///< below the program folder: the title folder, base name + ".bmp"

  bool operator==(const Edition&) const = default;
};

/// The edition of the program file name `executableName` (without folder).
Edition editionFor(std::string_view executableName);

/// The file names under which the editions of this converter ship, in the order they are
/// started as companions at close.
std::span<const std::string_view> editionPrograms();
