/*
 * Parses the line-based skin format into forms, each holding its elements. parseSkin cuts the text
 * into lines, wordsOf splits a line into words while keeping quoted runs whole, and formOf or
 * elementOf turn the words into typed values. Both hand the trailing key=value words to lookOf,
 * which finds each key's setter in kLookKeys. Helper faults carry an empty place; parseSkin gives
 * them "line N", and readSkinFile puts the file path on the result. Each element joins the form
 * read most recently, and parseSkin refuses duplicate form names and duplicate element names
 * within one form.
 */
#include "shell/skin_file.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

#include "model/text.h"
#include "platform/utf8_path.h"

namespace {

// elementOf compares the kind word exactly, so "Button" in capitals is refused.
constexpr std::array<std::pair<std::string_view, SkinKind>, 6> kKinds{{
    {"button", SkinKind::Button},
    {"text", SkinKind::Text},
    {"scrollbar", SkinKind::Scrollbar},
    {"fill", SkinKind::Fill},
    {"picture", SkinKind::Picture},
    {"area", SkinKind::Area},
}};

/// A fault in the line being read, said in `why`.
std::unexpected<Problem> fault(std::string why) {
  // The helpers do not know the line number, so the place stays empty and parseSkin's fail adds
  // "line N".
  return std::unexpected(Problem{"", std::move(why)});
}

/// The words of one line: blank-separated, a double-quoted run is part of its word with its
/// quotes removed and its escapes resolved. Fails on an unclosed quote.
std::expected<std::vector<std::string>, Problem> wordsOf(std::string_view line) {
  // For example, `text="Output folder" size=13` gives the two words `text=Output folder` and
  // `size=13`. A quote may open partway through a word.
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '\\' && i + 1 < line.size()) {
        word += line[++i];
      } else if (c == '"') {
        quoted = false;
      } else {
        word += c;
      }
      continue;
    }
    // Outside quotes a blank or tab ends a word. A run of blanks gives no empty words, because
    // inWord is already false after the first one.
    if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
      continue;
    }
    // A quote marks the word as started before any character is added, so a bare "" yields one
    // empty word.
    inWord = true;
    if (c == '"') {
      quoted = true;
    } else {
      word += c;
    }
  }
  if (quoted) return fault("a quote is not closed");
  if (inWord) words.push_back(std::move(word));
  return words;
}

std::expected<int, Problem> number(const std::string& word, const char* what, int lowest) {
  const std::optional<int> value = parseInt(word);
  // Accepts values from `lowest` to kMostPixels inclusive. For a width of "0", the message reads
  // "the width "0" is not a number from 1 to …".
  if (!value || *value < lowest || *value > kMostPixels) {
    return fault(std::string(what) + " \"" + word + "\" is not a number from " +
                 std::to_string(lowest) + " to " + std::to_string(kMostPixels));
  }
  return *value;
}

/// "#RRGGBB", nothing for any other text.
std::optional<Rgb> colourOf(std::string_view text) {
  constexpr size_t kHexDigits = 6;
  // Exactly seven characters are required: "#" and six hex digits in either letter case. Each
  // digit multiplies the value by 16 before it is added, so "#0000Ff" gives 255.
  if (text.size() != kHexDigits + 1 || text.front() != '#') return std::nullopt;
  Rgb value = 0;
  for (const char c : text.substr(1)) {
    int digit = 0;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * 16 + Rgb(digit);
  }
  return value;
}

/// The value of the word `text` in `words`, nothing for a word not in it.
template <typename Value, size_t N>
std::optional<Value> wordValue(const std::array<std::pair<std::string_view, Value>, N>& words,
                               std::string_view text) {
  // The search is linear and returns the first entry whose word matches exactly.
  for (const auto& [word, value] : words) {
    if (word == text) return value;
  }
  return std::nullopt;
}

constexpr std::array<std::pair<std::string_view, SkinAlign>, 3> kAligns{{
    {"left", SkinAlign::Left},
    {"center", SkinAlign::Center},
    {"right", SkinAlign::Right},
}};
constexpr std::array<std::pair<std::string_view, SkinGlyph>, 3> kGlyphs{{
    {"minimise", SkinGlyph::Minimise},
    {"close", SkinGlyph::Close},
    {"menu", SkinGlyph::Menu},
}};
// Only "0" and "1" are accepted; "true" or "yes" is refused.
constexpr std::array<std::pair<std::string_view, bool>, 2> kVisibilities{{
    {"0", false},
    {"1", true},
}};

/// Sets one look value from its text; an error names what the value should have been.
using LookSetter = std::expected<void, Problem> (*)(SkinLook&, const std::string&);

std::expected<void, Problem> setColour(std::optional<Rgb>& target, const std::string& key,
                                       const std::string& value) {
  target = colourOf(value);
  if (target) return {};
  return fault("the " + key + " \"" + value + "\" is not a colour #RRGGBB");
}

// Each captureless lambda converts to the LookSetter function pointer, so all eight keys fit in
// one constexpr table.
constexpr std::array<std::pair<std::string_view, LookSetter>, 8> kLookKeys{{
    {"background",
     [](SkinLook& look, const std::string& value) {
       return setColour(look.background, "background", value);
     }},
    {"colour", [](SkinLook& look,
                  const std::string& value) { return setColour(look.colour, "colour", value); }},
    {"border", [](SkinLook& look,
                  const std::string& value) { return setColour(look.border, "border", value); }},
    {"text",
     [](SkinLook& look, const std::string& value) -> std::expected<void, Problem> {
       look.text = value;
       return {};
     }},
    {"align",
     [](SkinLook& look, const std::string& value) -> std::expected<void, Problem> {
       const std::optional<SkinAlign> align = wordValue(kAligns, value);
       if (!align) return fault("the align \"" + value + "\" is not left, center or right");
       look.align = *align;
       return {};
     }},
    {"size",
     [](SkinLook& look, const std::string& value) -> std::expected<void, Problem> {
       const std::optional<int> size = parseInt(value);
       // Text sizes run from 1 to kLargestTextSize inclusive, independent of the pixel limit in
       // number().
       if (!size || *size < 1 || *size > kLargestTextSize) {
         return fault("the size \"" + value + "\" is not a number from 1 to " +
                      std::to_string(kLargestTextSize));
       }
       look.size = *size;
       return {};
     }},
    {"glyph",
     [](SkinLook& look, const std::string& value) -> std::expected<void, Problem> {
       const std::optional<SkinGlyph> glyph = wordValue(kGlyphs, value);
       if (!glyph) return fault("the glyph \"" + value + "\" is not minimise, close or menu");
       look.glyph = *glyph;
       return {};
     }},
    {"visible",
     [](SkinLook& look, const std::string& value) -> std::expected<void, Problem> {
       const std::optional<bool> visible = wordValue(kVisibilities, value);
       if (!visible) return fault("visible \"" + value + "\" is not 0 or 1");
       look.visible = *visible;
       return {};
     }},
}};

/// The look given by the key=value words from `first` on.
std::expected<SkinLook, Problem> lookOf(const std::vector<std::string>& words, size_t first) {
  SkinLook look;
  for (size_t i = first; i < words.size(); ++i) {
    const size_t equals = words[i].find('=');
    // The split is at the first '=', so a value may itself contain '='. "=x" has an empty key and
    // is refused, while "text=" sets an empty text.
    if (equals == std::string::npos || equals == 0) {
      return fault("\"" + words[i] + "\" is not key=value");
    }
    const std::string key = words[i].substr(0, equals);
    const std::optional<LookSetter> setter = wordValue(kLookKeys, key);
    if (!setter) return fault("\"" + key + "\" is not a look key");
    // A key written twice is applied twice, so the later value wins: "size=10 size=12" gives 12.
    if (const std::expected<void, Problem> set = (*setter)(look, words[i].substr(equals + 1));
        !set) {
      return std::unexpected(set.error());
    }
  }
  return look;
}

std::expected<SkinForm, Problem> formOf(const std::vector<std::string>& words) {
  // The words are "form", the name, the width and the height. Both dimensions must be at least 1,
  // and every word after them is look.
  if (words.size() < 4) return fault("a form needs a name, a width and a height");
  SkinForm form;
  form.name = words[1];
  const auto width = number(words[2], "the width", 1);
  if (!width) return std::unexpected(width.error());
  const auto height = number(words[3], "the height", 1);
  if (!height) return std::unexpected(height.error());
  auto look = lookOf(words, 4);
  if (!look) return std::unexpected(look.error());
  form.width = *width;
  form.height = *height;
  form.look = std::move(*look);
  return form;
}

std::expected<SkinElementSpec, Problem> elementOf(const std::vector<std::string>& words) {
  // The seven required words are "element", the name, the kind, left, top, width and height. Any
  // look words come after them.
  if (words.size() < 7) {
    return fault("an element needs a name, a kind, a left, a top, a width and a height");
  }
  SkinElementSpec element;
  element.name = words[1];
  const auto kind = std::find_if(kKinds.begin(), kKinds.end(),
                                 [&](const auto& entry) { return entry.first == words[2]; });
  if (kind == kKinds.end()) return fault("\"" + words[2] + "\" is not an element kind");
  element.kind = kind->second;
  // Left and top may be negative, down to -kMostPixels, so an element may start left of or above
  // the form's origin. Width and height may be 0.
  const auto left = number(words[3], "the left", -kMostPixels);
  const auto top = number(words[4], "the top", -kMostPixels);
  const auto width = number(words[5], "the width", 0);
  const auto height = number(words[6], "the height", 0);
  // All four values are parsed before the check, and the first failure is reported in the order
  // left, top, width, height.
  for (const auto* value : {&left, &top, &width, &height}) {
    if (!*value) return std::unexpected(value->error());
  }
  element.bounds = Rect{*left, *top, *width, *height};
  auto look = lookOf(words, 7);
  if (!look) return std::unexpected(look.error());
  element.look = std::move(*look);
  return element;
}

}  // namespace

// Names compare exactly. parseSkin refuses duplicates, so at most one element matches.
const SkinElementSpec* SkinForm::find(std::string_view elementName) const {
  for (const SkinElementSpec& element : elements) {
    if (element.name == elementName) return &element;
  }
  return nullptr;
}

const SkinForm* Skin::form(std::string_view formName) const {
  for (const SkinForm& candidate : forms) {
    if (candidate.name == formName) return &candidate;
  }
  return nullptr;
}

std::expected<Skin, Problem> parseSkin(std::string_view text) {
  Skin skin;
  int lineNumber = 0;
  // A last line without '\n' is taken whole. A trailing '\n' empties the text, so no empty extra
  // line is counted.
  while (!text.empty()) {
    ++lineNumber;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Removing a final '\r' lets files with CRLF line ends parse the same as LF files.
    if (line.ends_with('\r')) line.remove_suffix(1);
    const auto fail = [lineNumber](const std::string& what) {
      return std::unexpected(Problem{"line " + std::to_string(lineNumber), what});
    };
    const auto words = wordsOf(line);
    if (!words) return fail(problemText(words.error()));
    // A comment is a line whose first word begins with '#'. A '#' later in the line, as in
    // background=#ffffff, is an ordinary character.
    if (words->empty() || words->front().starts_with('#')) continue;
    const std::string& keyword = words->front();
    if (keyword == "form") {
      auto form = formOf(*words);
      if (!form) return fail(problemText(form.error()));
      if (skin.form(form->name) != nullptr)
        return fail("the form \"" + form->name + "\" is given twice");
      skin.forms.push_back(std::move(*form));
      continue;
    }
    if (keyword != "element") return fail("\"" + keyword + "\" is neither form nor element");
    // An element needs a form above it, because it is appended to the form read most recently.
    if (skin.forms.empty()) return fail("an element comes before any form");
    auto element = elementOf(*words);
    if (!element) return fail(problemText(element.error()));
    SkinForm& form = skin.forms.back();
    if (form.find(element->name) != nullptr) {
      return fail("the element \"" + element->name + "\" is given twice in the form " + form.name);
    }
    // The line number is stored with the element so later messages can point at where it was
    // written.
    element->line = lineNumber;
    form.elements.push_back(std::move(*element));
  }
  return skin;
}

std::expected<Skin, Problem> readSkinFile(const std::string& path) {
  // The file is opened in binary mode, so CRLF line ends reach parseSkin unchanged, and it strips
  // the '\r'.
  std::ifstream file(pathFromUtf8(path), std::ios::binary);
  if (!file) return std::unexpected(Problem{path, "cannot open the skin file"});
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // Reading to the end of the file is normal; bad() reports only a real read error.
  if (file.bad()) return std::unexpected(Problem{path, "cannot read the skin file"});
  auto skin = parseSkin(text);
  // The parse error's text is kept, and the file path becomes its place.
  if (!skin) return std::unexpected(Problem{path, problemText(skin.error())});
  return skin;
}
