// Measures one profile selection as a click in the picker runs it: saving the picks of the
// profile being left (four rewrites of the quality store, each flushed to the disk), reading
// the new record from a complete profiles.pop, rebuilding the lists and restoring the picks.
// A click should feel immediate, so a selection must stay well below 100 ms. The first round
// visits every profile with nothing remembered yet, so each selection rewrites the store; the
// second round finds the same picks already stored and writes nothing.
//
//   profile_selection [selections]     (default 120 a round; works in a temporary folder)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "profiles/catalogue.h"
#include "profiles/profile_selection.h"
#include "tests/support/profile_fixture.h"
#include "tests/support/test_env.h"

namespace {

struct Timing {
  double medianMicroseconds;
  double worstMicroseconds;
};

/// Selects profiles round the catalogue `selections` times and reports the time per
/// selection.
Timing timeSelections(long selections, const std::string& folder, QualityStore& store) {
  CurrentProfile profile;
  QualityBoxes boxes;
  std::vector<double> times;
  const auto profiles = allProfiles();
  for (long i = 0; i < selections; ++i) {
    const int number = profiles[static_cast<size_t>(i) % profiles.size()].number;
    const auto start = std::chrono::steady_clock::now();
    const SelectionOutcome result = selectProfile(number, {profile, boxes, store}, folder);
    const std::chrono::duration<double, std::micro> elapsed =
        std::chrono::steady_clock::now() - start;
    if (!result.done || !result.warnings.empty()) {
      const Problem& problem = result.done ? result.warnings.front() : result.done.error();
      std::fprintf(stderr, "selection of %d failed: %s\n", number, problemText(problem).c_str());
      std::exit(1);
    }
    times.push_back(elapsed.count());
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times.back()};
}

}  // namespace

int main(int argc, char** argv) {
  const long selections = argc > 1 ? std::max(1L, std::strtol(argv[1], nullptr, 10))
                                   : static_cast<long>(allProfiles().size());
  TempFolder program;
  writeLines(program.file("profiles.pop"), profilesPopLines());
  const std::string folder = program.path().string() + "/";

  QualityStore fileStore(program.file("pro videoconverter.ini"));
  const Timing firstRound = timeSelections(selections, folder, fileStore);
  const Timing secondRound = timeSelections(selections, folder, fileStore);
  QualityStore noStore = QualityStore::defaultsOnly();
  const Timing withoutStore = timeSelections(selections, folder, noStore);

  const auto report = [selections](const char* what, const Timing& timing) {
    std::printf("%-32s %ld selections: median %9.1f us, worst %9.1f us\n", what, selections,
                timing.medianMicroseconds, timing.worstMicroseconds);
  };
  report("store rewritten (first round)", firstRound);
  report("store unchanged (second round)", secondRound);
  report("defaults-only store", withoutStore);
  return 0;
}
