/*
 * Derives the program's edition from its executable name. The lowercased name is searched for each
 * edition word: the first match in kWords order sets the default profile, while the first match in
 * picker-rank order sets the picker. The brand flag and the title image path also come from the
 * name.
 */
#include "shell/edition.h"

#include <algorithm>
#include <array>

#include "model/text.h"
#include "shell/program_paths.h"

namespace {

constexpr PickerEdition single(std::string_view panel, bool flattened) {
  return PickerEdition{PickerEdition::Kind::SinglePanel, panel, flattened};
}
constexpr PickerEdition kClosed{PickerEdition::Kind::Closed, {}, false};

// Fields in order: the word, the default profile number, the picker rank and the picker. The ranks
// here run from 0 to 13, each once.
constexpr std::array kWords{
    EditionWord{"avi", 102, 7, single("pl_avi", false)},
    EditionWord{"mp3", 17, 5, single("pl_audio1", true)},
    EditionWord{"audio", 17, 6, single("pl_audio1", true)},
    EditionWord{"3gp", 69, 3, single("pl_phone", true)},
    EditionWord{"psp", 53, 1, single("pl_psp", true)},
    EditionWord{"mpeg", 110, 8, single("pl_mpeg", false)},
    EditionWord{"mp4", 118, 9, single("pl_mp4", false)},
    EditionWord{"mkv", 125, 10, single("pl_mkv", false)},
    EditionWord{"ipod", 27, 0, single("pl_ipod", true)},
    EditionWord{"iphone", 36, 2, single("pl_iphone", true)},
    EditionWord{"gphone", 41, 4, single("pl_gphone", true)},
    EditionWord{"wmv", 7, 11, kClosed},
    EditionWord{"rm", 6, 12, kClosed},
    EditionWord{"flv", 11, 13, kClosed},
};

constexpr std::array<std::string_view, 15> kPrograms{
    "ipod-converter",   "iphone-converter", "psp-converter",   "mp3-converter",
    "avi-converter",    "mp4-converter",    "wmv-converter",   "flv-converter",
    "3gp-converter",    "mkv-converter",    "mpeg-converter",  "dvd-converter",
    "gphone-converter", "audio-converter",  "format-converter"};

/// The words in the picker's order.
constexpr std::array<const EditionWord*, kWords.size()> pickerOrder() {
  std::array<const EditionWord*, kWords.size()> order{};
  // Each word is placed at its rank, so ranks must stay distinct and below the word count for
  // every slot to be filled.
  for (const EditionWord& word : kWords) order[size_t(word.pickerRank)] = &word;
  return order;
}

}  // namespace

std::span<const EditionWord> editionWords() {
  return kWords;
}

std::span<const std::string_view> editionPrograms() {
  return kPrograms;
}

Edition editionFor(std::string_view executableName) {
  // Lowercasing makes the match ignore ASCII case.
  const std::string name = lowerAscii(executableName);
  const auto inName = [&name](const EditionWord* word) {
    return name.find(word->word) != std::string::npos;
  };
  Edition edition;
  // For "avi-ipod" the kWords search finds "avi" first, giving profile 102. The picker search
  // below checks rank 0 "ipod" first and chooses pl_ipod.
  if (const auto found =
          std::ranges::find_if(kWords, [&](const EditionWord& word) { return inName(&word); });
      found != kWords.end()) {
    edition.defaultProfile = found->defaultProfile;
  }
  static constexpr auto kPickerOrder = pickerOrder();
  if (const auto found = std::ranges::find_if(kPickerOrder, inName); found != kPickerOrder.end()) {
    edition.picker = (*found)->picker;
  }
  edition.brand = name.find(kBrandWord) != std::string::npos;
  // The image path is kTitleImageFolder, then the program's base name, then ".bmp".
  edition.titleImage =
      std::string(kTitleImageFolder) + programPathsFor({}, executableName).baseName + ".bmp";
  return edition;
}
