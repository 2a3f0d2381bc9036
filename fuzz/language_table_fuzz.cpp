// language.info gives every text the window shows and may be replaced by a translation at any
// time. Any file must give one-line texts, touch only the hint, and raise no box while it reads.

#include <climits>

#include "fuzz/fuzz_support.h"
#include "shell/language_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ProgramPaths paths = programPathsFor(fuzzFolder(), "videoconverter");
  writeFuzzFile(paths.folder + kLanguageFileName, inputText(data, size));
  UiModel ui;
  ui.add("hint");
  QuietPrompter prompter;
  bool converting = false;
  LanguageTable table(paths, ui, prompter, [&] { return converting; });
  const int picked = size > 0 ? data[size - 1] : 1;
  for (const int number : {picked, 1, kGreetingText, kLastHintText + 1, 200, 0, INT_MIN, INT_MAX}) {
    const std::string text = table.text(number);
    require(text.find('\n') == std::string::npos, "a text is one line");
    require(ui.all().size() == 1, "looking up a text adds no element");
  }
  converting = true;
  require(table.text(1).empty(), "texts other than the running one are empty while converting");
  require(prompter.boxes == 0, "a readable file raises no box");
  return 0;
}
