// The INI layer reads the settings file and the quality store, both kept in the user's
// configuration folder and open to hand edits. Any file must read without a fault, and a
// write must keep every other value of the file while it sets its own.
//
// The input is the file's text, then the section, key and value of one write, the four
// separated by the byte 0x1f.

#include <array>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "model/text.h"
#include "platform/ini_file.h"
#include "shell/settings_file.h"

namespace {

struct Name {
  std::string_view section;
  std::string_view key;
};

/// The keys the program itself reads and writes.
constexpr std::array<Name, 8> kProgramKeys{{
    {"plane", "video"},
    {"plane", "audio"},
    {"output", "path"},
    {"profiles", "selcetindex"},
    {"profiles", "selcetsubindex"},
    {"profiles", "FinishSelcet"},
    {"Size", "1"},
    {"VideoBitrate", "3"},
}};

bool sameName(std::string_view a, std::string_view b) {
  return lowerAscii(a) == lowerAscii(b);
}

void requireSameSettings(const PersistentSettings& a, const PersistentSettings& b) {
  require(a.videoFirstPage == b.videoFirstPage && a.audioFirstPage == b.audioFirstPage &&
              a.outputFolder == b.outputFolder && a.selcetindex == b.selcetindex &&
              a.selcetsubindex == b.selcetsubindex && a.finishAction == b.finishAction,
          "settings read back as they were saved");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzzFolder() + "videoconverter.ini";
  InputParts parts(inputText(data, size), '\x1f');
  writeFuzzFile(path, parts.next());
  const Name written{parts.next(), parts.next()};
  const std::string value(parts.next());

  IniFile file(path);
  const std::optional<IniSnapshot> snapshot = IniSnapshot::read(path);
  require(snapshot.has_value(), "a regular file gives a snapshot");
  std::vector<Name> probes(kProgramKeys.begin(), kProgramKeys.end());
  probes.push_back({"profiles", written.key});
  probes.push_back(written);
  std::vector<std::optional<std::string>> before;
  for (const Name& name : probes) {
    before.push_back(file.value(name.section, name.key));
    require(before.back() == snapshot->value(name.section, name.key),
            "a snapshot reads what the file reads");
  }

  if (file.writeString(written.section, written.key, value)) {
    require(file.value(written.section, written.key) == value, "a written value reads back");
    for (size_t i = 0; i < probes.size(); ++i) {
      const bool rewritten =
          sameName(probes[i].section, written.section) && sameName(probes[i].key, written.key);
      if (!rewritten)
        require(file.value(probes[i].section, probes[i].key) == before[i],
                "a write keeps every other value");
    }
  }

  // What the program saves, it reads back.
  const PersistentSettings current = loadSettings(file, "videoconverter", "/default/");
  require(saveSettings(file, current).has_value(), "settings can be saved");
  requireSameSettings(loadSettings(file, "videoconverter", "/default/"), current);
  return 0;
}
