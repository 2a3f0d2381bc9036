/*
 * Builds the lines of a test profiles.pop: one four-line record for each profile number from first
 * to last. Each record is either a typical record or the override given for its number, and
 * writeLines writes the lines to a file.
 */
#include "tests/support/profile_fixture.h"

#include <cstdlib>
#include <fstream>

#include "profiles/catalogue.h"

RecordLines typicalRecord(int number) {
  const std::string args = " -test-record " + std::to_string(number);
  // A number that is not a profile, or is an audio-only profile, gets no sizes and "*" as its
  // rates.
  if (!isProfile(number) || isAudioOnly(number)) return {"", "*", args};
  return {kFiveSizes, "100 200 300 400 500", args};
}

std::vector<std::string> profilesPopLines(const std::map<int, RecordLines>& overrides) {
  std::vector<std::string> lines;
  for (int number = kFirstProfileNumber; number <= kLastProfileNumber; ++number) {
    const auto found = overrides.find(number);
    const RecordLines record = found != overrides.end() ? found->second : typicalRecord(number);
    // Each record starts with the header "record N", followed by its three data lines.
    lines.push_back("record " + std::to_string(number));
    lines.push_back(record.sizes);
    lines.push_back(record.rates);
    lines.push_back(record.args);
  }
  return lines;
}

void writeLines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << '\n';
}
