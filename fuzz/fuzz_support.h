#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/prompter.h"

/// The fuzzer's input as text.
inline std::string_view inputText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// Stops the run when a property of the reader does not hold; libFuzzer keeps the input that
/// broke it as a crash artifact.
void require(bool holds, const char* property);

/// A folder of this fuzzing process's own, ending in '/', removed when the process ends.
const std::string& fuzzFolder();

/// Replaces the file at `path` with `bytes`; stops the run when the file cannot be written,
/// since every later read would then test nothing.
void writeFuzzFile(const std::string& path, std::string_view bytes);

/// Splits the input into parts at each occurrence of `separator`: the readers that take
/// several texts (a file and the names looked up in it) get them from one input.
struct InputParts {
  InputParts(std::string_view input, char separator) : rest_(input), separator_(separator) {}
  /// The next part; empty once the input is used up.
  std::string_view next();

 private:
  std::string_view rest_;
  char separator_;
};

/// Answers every box silently and counts them, so a reader that reports its file once can be
/// held to that.
class QuietPrompter : public Prompter {
 public:
  void warning(const std::string&) override { ++boxes; }
  void information(const std::string&) override { ++boxes; }
  void error(const std::string&) override { ++boxes; }
  Answer confirm(const std::string&) override { return ++boxes, Answer::No; }
  Answer question(const std::string&) override { return ++boxes, Answer::No; }

  int boxes = 0;
};
