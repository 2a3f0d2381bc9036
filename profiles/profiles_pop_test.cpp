// The shipped profiles.pop: the four-line rhythm and, for every number, a record the quality
// lists and the command line can use.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "profiles/catalogue.h"
#include "profiles/profile_record.h"
#include "profiles/quality_lists.h"
#include "tests/support/test_env.h"

namespace {

std::string shippedFile() {
  // The file name is appended without a separator, as selectProfile does with the program folder.
  return stagedProgramFolder() + "profiles.pop";
}

std::string join(const std::vector<std::string>& items) {
  std::string text;
  // Rebuilds a line from its items with single blanks; when the result differs from the raw line,
  // the split lost part of it.
  for (const std::string& item : items) text += (text.empty() ? "" : " ") + item;
  return text;
}

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

struct FrameSize {
  int width = 0;
  int height = 0;
};

/// Width and height of a size item "WxH" or "WxH(label)"; nothing when it has another shape.
std::optional<FrameSize> frameSizeOf(const std::string& item) {
  // Both numbers must start with a nonzero digit, so "0x240" does not match; the optional label
  // sits in parentheses with no blanks, e.g. "720x576(PAL)" gives 720 and 576.
  static const std::regex kShape(R"(([1-9][0-9]*)x([1-9][0-9]*)(\([^() ]+\))?)");
  std::smatch match;
  if (!std::regex_match(item, match, kShape)) return std::nullopt;
  return FrameSize{std::stoi(match[1]), std::stoi(match[2])};
}

std::optional<int> positiveInteger(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A partial parse fails, so "100k" and " 100" are rejected, as are 0 and negative values.
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

/// The frame size a device name fixes: "iPod(320×240)..." gives 320x240 (the sign is U+00D7).
std::optional<FrameSize> sizeInName(std::string_view name) {
  // The byte escapes keep the pattern independent of the source file's encoding; regex_search lets
  // the size stand anywhere in the name.
  static const std::regex kSize("\\(([0-9]+)\xC3\x97([0-9]+)\\)");
  std::match_results<std::string_view::const_iterator> match;
  if (!std::regex_search(name.begin(), name.end(), match, kSize)) return std::nullopt;
  return FrameSize{std::stoi(match[1].str()), std::stoi(match[2].str())};
}

/// The frame height a name's "1080P", "720P" or "480P" promises.
std::optional<int> heightInName(std::string_view name) {
  // The first height found wins, tallest first; a name with none gives nothing, and the height
  // check is then skipped.
  for (const int height : {1080, 720, 480}) {
    if (contains(name, std::to_string(height) + "P")) return height;
  }
  return std::nullopt;
}

TEST(ShippedProfilesPop, HasFourLinesForEveryNumberWithATitleEach) {
  std::ifstream file(shippedFile(), std::ios::binary);
  ASSERT_TRUE(file) << shippedFile();
  // Read in binary so a CR byte stays visible to the check below.
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n') << "the last line has no line end";
  // Each record is four LF-ended lines, so the count is exactly four per number; one extra or
  // missing line shifts every later record.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4 * kLastProfileNumber);
  EXPECT_FALSE(contains(text, "\r")) << "mixed line ends";
  EXPECT_FALSE(contains(text, "\t"));
  std::ifstream lines(shippedFile());
  std::string line;
  // count starts at 0, so count % 4 == 0 picks the titles at 4N-4, and count / 4 + 1 is the
  // record's number.
  for (int count = 0; std::getline(lines, line); ++count) {
    if (count % 4 == 0) {
      EXPECT_FALSE(line.empty()) << "title of record " << count / 4 + 1;
    }
  }
}

TEST(ShippedProfilesPop, EveryRecordFitsItsProfile) {
  // Fillers are checked too, since readProfileRecord finds a record by position alone.
  for (int number = kFirstProfileNumber; number <= kLastProfileNumber; ++number) {
    const ProfileEntry* profile = findProfile(number);
    SCOPED_TRACE("record " + std::to_string(number) + " " +
                 std::string(profile ? profile->displayName : "(filler)"));
    const ProfileRecordResult record = readProfileRecord(shippedFile(), number);
    ASSERT_TRUE(record.has_value()) << problemText(record.error());
    // A missing line here means the file ends inside this record.
    ASSERT_TRUE(record->sizeList && record->videoRates && record->encoderArgs);
    const std::string& sizeLine = *record->sizeList;
    const std::string& rateLine = *record->videoRates;
    const std::string& args = *record->encoderArgs;
    for (const std::string* line : {&sizeLine, &rateLine, &args}) {
      // The header describes the size list as separated by single spaces; these checks hold every
      // line to that shape.
      EXPECT_FALSE(contains(*line, "  ")) << "doubled blank in \"" << *line << '"';
      EXPECT_TRUE(line->empty() || line->back() != ' ') << "trailing blank in \"" << *line << '"';
    }
    const std::vector<std::string> sizes = splitListLine(sizeLine);
    const std::vector<std::string> rates = splitListLine(rateLine);

    // Fillers and audio-only profiles both have an empty size list and "*" as rates; only real
    // audio profiles must carry -vn.
    if (profile == nullptr || isAudioOnly(number)) {
      EXPECT_TRUE(sizes.empty()) << sizeLine;
      EXPECT_EQ(rateLine, "*");
      if (profile != nullptr) {
        EXPECT_TRUE(contains(args, " -vn ")) << "an audio profile must drop the picture";
      }
    } else {
      EXPECT_EQ(join(sizes), sizeLine) << "the size list stops early";
      // defaultSizeIndex counts from 0, so the list needs at least that index plus one items.
      EXPECT_GE(static_cast<int>(sizes.size()), profile->defaultSizeIndex + 1);
      EXPECT_NE(rateLine, "*");
      for (const std::string& item : sizes) {
        const std::optional<FrameSize> size = frameSizeOf(item);
        EXPECT_TRUE(size.has_value()) << "size item \"" << item << '"';
        if (!size) {
          continue;
        }
        EXPECT_EQ(size->width % 2, 0) << item;
        EXPECT_EQ(size->height % 2, 0) << item;
      }
    }

    // Device profiles need exactly five rates, matching the header's "up to five kbps values,
    // lowest first".
    if (profile != nullptr && isDeviceProfile(number) && !isAudioOnly(number)) {
      EXPECT_EQ(rates.size(), 5u) << rateLine;
      int previous = 0;
      for (const std::string& rate : rates) {
        const std::optional<int> kbps = positiveInteger(rate);
        EXPECT_TRUE(kbps.has_value()) << "rate \"" << rate << '"';
        if (!kbps) {
          continue;
        }
        // Equal neighbours pass; previous starts at 0, so any positive first value passes.
        EXPECT_GE(*kbps, previous) << "rates run from the lowest quality to the highest";
        EXPECT_LT(*kbps, 100000) << "rates are in kbit/s";
        previous = *kbps;
      }
    }

    if (profile == nullptr) continue;
    // rfind at position 0 tests only whether the arguments begin with " -".
    EXPECT_EQ(args.rfind(" -", 0), 0u) << "the arguments follow the sample rate after a blank";
    EXPECT_TRUE(contains(args, " -f ")) << "the container is forced, whatever the extension";
    // Without a default item there is no size to compare with the name.
    if (isAudioOnly(number) || static_cast<int>(sizes.size()) <= profile->defaultSizeIndex) {
      continue;
    }
    // value_or gives 0x0 for a malformed item, so a name check then fails instead of reading an
    // empty optional.
    const FrameSize byDefault = frameSizeOf(sizes[profile->defaultSizeIndex]).value_or(FrameSize{});
    // A size written in the name takes precedence over a height in it; e.g. a name with
    // "(320×240)" must default to 320x240.
    if (const std::optional<FrameSize> named = sizeInName(profile->displayName)) {
      EXPECT_EQ(byDefault.width, named->width);
      EXPECT_EQ(byDefault.height, named->height);
    } else if (const std::optional<int> height = heightInName(profile->displayName)) {
      EXPECT_EQ(byDefault.height, *height);
    }
  }
}

TEST(ShippedProfilesPop, SizesMeetTheLimitsOfTheVideoEncoder) {
  const std::set<std::string> h263Sizes{"128x96", "176x144", "352x288", "704x576", "1408x1152"};
  for (const ProfileEntry& profile : allProfiles()) {
    if (isAudioOnly(profile.number)) continue;
    SCOPED_TRACE(std::string(profile.displayName) + " " + std::to_string(profile.number));
    const ProfileRecordResult record = readProfileRecord(shippedFile(), profile.number);
    // The appended blank lets a codec named last in the arguments still match patterns ending in a
    // blank, and keeps "-c:v h263 " from matching a longer codec name.
    const std::string args = record->encoderArgs.value_or("") + " ";
    for (const std::string& item : splitListLine(record->sizeList.value_or(""))) {
      // The label is cut off before the H.263 lookup; with no '(' find gives npos and substr keeps
      // the whole item.
      const std::string size = item.substr(0, item.find('('));
      const std::optional<FrameSize> frame = frameSizeOf(size);
      ASSERT_TRUE(frame.has_value()) << item;
      if (contains(args, "-c:v h263 ")) {
        EXPECT_TRUE(h263Sizes.count(size)) << size << " is not an H.263 picture size";
      }
      if (contains(args, "-c:v rv20 ")) {
        // The sum is 0 only when both width and height are multiples of 4.
        EXPECT_EQ(frame->width % 4 + frame->height % 4, 0) << size << " for RealVideo";
      }
    }
    if (contains(args, "-c:v libx264 ")) {
      EXPECT_TRUE(contains(args, "-pix_fmt yuv420p ")) << "players need 4:2:0 H.264";
    }
  }
}

}  // namespace
