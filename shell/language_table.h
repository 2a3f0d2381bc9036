#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "model/text_lookup.h"
#include "model/ui_model.h"
#include "platform/prompter.h"
#include "shell/program_paths.h"

/// Name of the language table in the program folder: one text per line, text N is line N.
inline constexpr const char* kLanguageFileName = "language.info";

/// Highest text number whose lookup also shows the text in the hint element.
inline constexpr int kLastHintText = 25;
/// The greeting, shown with the program base name when hovering an element without a hint.
inline constexpr int kGreetingText = 25;

/// The numbered texts of "language.info", read afresh from the program folder on every lookup
/// so that replacing the file takes effect at once.
///
/// Looking up a number up to 25 also writes the text into the skin element "hint" of `ui` and
/// asks for a redraw (25 adds a blank, the program base name and a full stop). While
/// `converting()` answers true, every number other than 26 gives an empty text and leaves the
/// hint alone, so the hint keeps the encoder's progress line.
///
/// A language file that cannot be read is reported once through `prompter.error`, naming the
/// file; later lookups give empty texts silently and leave the hint unchanged, until a read
/// succeeds again. Hovering therefore never raises a box per mouse move.
class LanguageTable : public TextLookup {
 public:
  LanguageTable(ProgramPaths paths, UiModel& ui, Prompter& prompter,
                std::function<bool()> converting);

  /// Text `number` (line `number`, counted from 1); empty beyond the last line. For a number up
  /// to 25 beyond the last line, the hint shows the last line of the file.
  std::string text(int number) override;

  /// Text `number` as `text` gives it, without showing anything in the hint: for the
  /// tool-tips of the buttons.
  std::string quietText(int number);

  /// Full path of the language file.
  std::string filePath() const;

 private:
  /// Line `number` of the file (empty beyond its end) and the last line read, or nothing when
  /// the file cannot be read (reported once).
  std::optional<std::pair<std::string, std::string>> readLine(int number);
  void showHint(int number, const std::string& lastLine);

  ProgramPaths paths_;
  UiModel& ui_;
  Prompter& prompter_;
  std::function<bool()> converting_;
  bool failureReported_ = false;
};
