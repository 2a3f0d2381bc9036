// Measures one language-table lookup. Every hover over a skin element looks its hint up, and
// each lookup reads "language.info" afresh, so a lookup must stay far below a millisecond.
//
//   language_lookup [lookups]     (default 20000; reads the staged program folder)

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/prompter.h"
#include "shell/language_table.h"
#include "tests/support/test_env.h"

namespace {

class CountingPrompter : public Prompter {
 public:
  int boxes = 0;
  void warning(const std::string&) override { ++boxes; }
  void information(const std::string&) override { ++boxes; }
  void error(const std::string&) override { ++boxes; }
  Answer confirm(const std::string&) override { return ++boxes, Answer::No; }
  Answer question(const std::string&) override { return ++boxes, Answer::No; }
};

}  // namespace

int main(int argc, char** argv) {
  const long lookups = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 20000;
  UiModel ui;
  ui.add("hint");
  CountingPrompter prompter;
  LanguageTable texts(programPathsFor(stagedProgramFolder(), "videoconverter"), ui, prompter,
                      [] { return false; });

  std::size_t characters = 0;
  const auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < lookups; ++i) characters += texts.text(static_cast<int>(i % 37) + 1).size();
  const std::chrono::duration<double, std::micro> elapsed =
      std::chrono::steady_clock::now() - start;

  if (prompter.boxes != 0 || characters == 0) {
    std::fprintf(stderr, "language_lookup: %s could not be read\n", texts.filePath().c_str());
    return 1;
  }
  std::printf("%ld lookups of texts 1..37: %.2f us per lookup (%.0f lookups/s)\n", lookups,
              elapsed.count() / static_cast<double>(lookups),
              static_cast<double>(lookups) / (elapsed.count() / 1e6));
  return 0;
}
