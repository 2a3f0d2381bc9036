/*
 * Every lookup reopens the language file and scans it line by line up to the wanted number, so
 * nothing is cached. text and quietText share the converting guard and readLine; only text passes
 * the last line read on to showHint. failureReported_ allows a single error box per run of failed
 * opens and is cleared by the next successful open.
 */
#include "shell/language_table.h"

#include <fstream>
#include <utility>

#include "platform/utf8_path.h"

LanguageTable::LanguageTable(ProgramPaths paths, UiModel& ui, Prompter& prompter,
                             std::function<bool()> converting)
    : paths_(std::move(paths)), ui_(ui), prompter_(prompter), converting_(std::move(converting)) {}

std::string LanguageTable::filePath() const {
  return paths_.folder + kLanguageFileName;
}

std::string LanguageTable::text(int number) {
  // converting_ may be empty, which counts as not converting.
  if (number != kConversionRunningText && converting_ && converting_()) return {};
  const auto read = readLine(number);
  if (!read) return {};
  if (number <= kLastHintText) showHint(number, read->second);
  return read->first;
}

std::string LanguageTable::quietText(int number) {
  if (number != kConversionRunningText && converting_ && converting_()) return {};
  const auto read = readLine(number);
  return read ? read->first : std::string();
}

std::optional<std::pair<std::string, std::string>> LanguageTable::readLine(int number) {
  std::ifstream file(pathFromUtf8(filePath()), std::ios::binary);
  if (!file) {
    if (!failureReported_) {
      failureReported_ = true;
      prompter_.error(filePath() + ": cannot open the language file.");
    }
    return std::nullopt;
  }
  failureReported_ = false;

  // The hint shows the last line read, which is the file's last line when `number` lies
  // beyond it.
  std::string result;
  std::string lastLine;
  int count = 0;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lastLine = line;
    // Counting starts at 1, so a number of 0 or less never matches: the whole file is read and the
    // result stays empty.
    if (++count == number) {
      result = line;
      break;
    }
  }
  return std::pair{result, lastLine};
}

void LanguageTable::showHint(int number, const std::string& lastLine) {
  const std::string shown =
      number == kGreetingText ? lastLine + " " + paths_.baseName + "." : lastLine;
  ui_.update("hint", [&](UiElement& hint) { hint.text = shown; });
}
