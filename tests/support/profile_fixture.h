#pragma once

#include <map>
#include <string>
#include <vector>

/// The three data lines of one record of a test profiles.pop.
struct RecordLines {
  std::string sizes;
  std::string rates;
  std::string args;
};

/// Sizes of a typical video record: five entries, enough for every default size index.
inline constexpr const char* kFiveSizes = "160x120 320x240(4:3) 480x360 640x480(4:3) 720x576(PAL)";

/// A plausible record: five sizes and the rates 100..500 for video profiles, no size and "*"
/// for audio-only profiles and fillers; the arguments name the number (" -test-record N") so
/// a test can see which record was read.
RecordLines typicalRecord(int number);

/// The 524 lines of a complete profiles.pop: typical records with `overrides` in their place.
std::vector<std::string> profilesPopLines(const std::map<int, RecordLines>& overrides = {});

/// Writes the lines, each ending in "\n", replacing the file.
void writeLines(const std::string& path, const std::vector<std::string>& lines);
