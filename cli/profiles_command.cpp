// The verbs "profiles" (the catalogue) and "profile N" (one profile's record and the quality
// lists it offers).

#include <cstdio>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "model/problem.h"
#include "profiles/catalogue.h"
#include "profiles/profile_record.h"
#include "profiles/profile_selection.h"
#include "shell/program_paths.h"

namespace {

using nlohmann::json;

// Returned when "profile N" names a number with no catalogue entry.
constexpr int kUsageError = 2;
// Returned when profiles.pop cannot be read or the selection fails.
constexpr int kFileError = 1;

// Pairs the key shown for a list with the QualityList that QualityBoxes::list looks up.
struct ListView {
  std::string_view key;
  QualityList list;
};

/// The four lists in the order they are shown.
constexpr ListView kListViews[] = {
    {"size", QualityList::size},
    {"video", QualityList::video},
    {"audio", QualityList::audio},
    {"channel", QualityList::channel},
};

// Builds its output from the built-in catalogue alone, with the extension taken from the display
// name and the class from the number. profiles.pop is never read, so "profiles" also works without
// it.
json catalogueJson() {
  json profiles = json::array();
  for (const ProfileEntry& entry : allProfiles()) {
    profiles.push_back({{"number", entry.number},
                        {"name", entry.displayName},
                        {"extension", profileExtension(entry.displayName)},
                        {"category", entry.category},
                        {"class", profileClassName(entry.number)}});
  }
  return profiles;
}

// Aligned columns: the number right-aligned in 3, the class padded to 10, the category in 2 and
// the extension padded to 6, then the name. Profile 7 starts with "  7".
void printCatalogue() {
  for (const ProfileEntry& entry : allProfiles()) {
    std::printf("%3d  %-10s  %2d  %-6s  %s\n", entry.number,
                std::string(profileClassName(entry.number)).c_str(), entry.category,
                profileExtension(entry.displayName).c_str(),
                std::string(entry.displayName).c_str());
  }
}

// null tells a line missing from the record apart from one that is present but empty; printProfile
// shows null as "(missing)".
json optionalLine(const std::optional<std::string>& line) {
  return line ? json(*line) : json(nullptr);
}

// A missing line gives an empty array, so "sizes" and "video_rates" are always arrays.
json itemsOf(const std::optional<std::string>& line) {
  return line ? json(splitListLine(*line)) : json::array();
}

/// Everything "profile N" shows: the catalogue entry, the record's lines as read, and the
/// quality lists as a fresh selection with no remembered picks leaves them.
json profileJson(const ProfileEntry& entry, const ProfileRecordLines& record,
                 const QualityBoxes& boxes) {
  // nlohmann::json keeps object keys sorted, so dump lists "audio", "channel", "size", "video".
  // printProfile keeps the kListViews order by looking each key up.
  json lists = json::object();
  for (const ListView& view : kListViews) {
    const ChoiceList& list = boxes.list(view.list);
    lists[std::string(view.key)] = {
        {"items", list.items}, {"enabled", list.enabled}, {"pick", list.pick}};
  }
  return {{"number", entry.number},
          {"name", entry.displayName},
          {"extension", profileExtension(entry.displayName)},
          {"category", entry.category},
          {"class", profileClassName(entry.number)},
          {"sizes", itemsOf(record.sizeList)},
          {"video_rates", itemsOf(record.videoRates)},
          {"encoder_args", optionalLine(record.encoderArgs)},
          {"lists", lists}};
}

// Prints from the JSON that profileJson built, so the text form and --json cannot show different
// data.
void printProfile(const json& profile) {
  std::cout << "number: " << profile["number"] << "\n"
            << "name: " << profile["name"].get<std::string>() << "\n"
            << "extension: " << profile["extension"].get<std::string>() << "\n"
            << "category: " << profile["category"] << "\n"
            << "class: " << profile["class"].get<std::string>() << "\n"
            << "sizes:";
  for (const json& size : profile["sizes"]) std::cout << ' ' << size.get<std::string>();
  std::cout << "\nvideo rates (lowest quality first):";
  for (const json& rate : profile["video_rates"]) std::cout << ' ' << rate.get<std::string>();
  std::cout << "\nencoder args: "
            << (profile["encoder_args"].is_null() ? "(missing)"
                                                  : profile["encoder_args"].get<std::string>())
            << "\n";
  for (const ListView& view : kListViews) {
    const json& list = profile["lists"][std::string(view.key)];
    std::cout << view.key << " list (" << (list["enabled"].get<bool>() ? "enabled" : "disabled")
              << "):\n";
    // The item whose index equals the pick gets "  * ". With items PAL, NTSC and pick 0, this
    // prints "  * 0 PAL" and "    1 NTSC". A pick that matches no index marks nothing.
    const int pick = list["pick"].get<int>();
    for (size_t i = 0; i < list["items"].size(); ++i) {
      std::cout << (static_cast<int>(i) == pick ? "  * " : "    ") << i << ' '
                << list["items"][i].get<std::string>() << "\n";
    }
  }
}

/// Runs "profile N": 0 when shown, 2 for a number without a profile, 1 when profiles.pop
/// cannot be read.
int showProfile(int number, bool asJson, const std::string& argv0) {
  // Null for numbers the catalogue does not list; these return before any file is touched.
  const ProfileEntry* entry = findProfile(number);
  if (entry == nullptr) {
    std::cerr << "vconv profile: " << number << " is not a profile number\n";
    return kUsageError;
  }
  const std::string folder = currentProgramPaths(argv0).folder;
  // Read first, but checked only after the selection has also run.
  const ProfileRecordResult record = readProfileRecord(folder + "profiles.pop", number);
  CurrentProfile profile;
  QualityBoxes boxes;
  // A store that remembers nothing: the default picks, and the user's store left alone.
  QualityStore store = QualityStore::defaultsOnly();
  // Fills profile and boxes with the defaults for this number; it runs even when the record
  // failed.
  const SelectionOutcome selection = selectProfile(number, {profile, boxes, store}, folder);
  // The record's error wins when both fail; a selection error is shown only once the record was
  // read. Either way the status is 1.
  if (!record || !selection.done) {
    std::cerr << "vconv profile: " << problemText(record ? selection.done.error() : record.error())
              << "\n";
    return kFileError;
  }
  // The lists come from boxes as selectProfile left them.
  const json shown = profileJson(*entry, *record, boxes);
  if (asJson) {
    std::cout << shown.dump(2) << "\n";
  } else {
    printProfile(shown);
  }
  return 0;
}

}  // namespace

void addProfilesCommand(CLI::App& app, CommandContext& context) {
  // Shared so that the flag's storage outlives this function; the parser fills it, and the
  // callback reads it later when "profiles" is given.
  auto listJson = std::make_shared<bool>(false);
  CLI::App* list = app.add_subcommand("profiles", "List every output profile");
  list->add_flag("--json", *listJson, "Print JSON");
  list->callback([listJson] {
    if (*listJson) {
      std::cout << catalogueJson().dump(2) << "\n";
    } else {
      printCatalogue();
    }
  });

  // Options for "profile", kept alive by the shared pointer that the callback captures.
  struct ProfileOptions {
    int number = 0;
    bool json = false;
  };
  auto options = std::make_shared<ProfileOptions>();
  CLI::App* show = app.add_subcommand(
      "profile", "Show one profile's record and the quality lists it offers by default");
  show->add_option("number", options->number, "Profile number (1-140)")->required();
  show->add_flag("--json", options->json, "Print JSON");
  show->callback([options, &context] {
    // The status goes through the context, as the callback itself returns nothing.
    context.exitStatus = showProfile(options->number, options->json, context.argv0);
  });
}
