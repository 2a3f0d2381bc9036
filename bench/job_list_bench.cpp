// Measures the two list operations a user must never wait for, on a list of 10,000 rows:
// removing 5,000 selected rows (every other one) and refreshing every "Output Size" cell.
//
//   job_list_bench [rows] [repeats]     (default 10000 rows, 20 repeats; prints the median)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "conversion/job_list.h"
#include "conversion/job_record.h"
#include "profiles/catalogue.h"

namespace {

// Every row is checked and every odd-indexed row selected, so exactly rows / 2 rows are selected.
// For example, 10,000 rows give 5,000 and 9 rows give 4. Each row gets the same 90-second time
// window.
JobList makeList(int rows) {
  JobList list;
  for (int i = 0; i < rows; ++i) {
    JobRow row;
    row.cells = {"clip" + std::to_string(i), "640x480", "00:01:30", "", "Status"};
    row.checked = true;
    row.selected = i % 2 == 1;
    Toriginalinfo info;
    info.filename = "/media/videos/clip" + std::to_string(i) + ".avi";
    info.resolution = "640x480";
    info.duration = "00:01:30";
    info.videobit = "1200";
    info.audiobit = "128";
    list.append(row, info, TimeWindow{90, 0, 90});
  }
  return list;
}

template <typename Operation>
double medianMilliseconds(int repeats, int rows, Operation operation) {
  std::vector<double> times;
  for (int i = 0; i < repeats; ++i) {
    JobList list = makeList(rows);
    const auto start = std::chrono::steady_clock::now();
    operation(list);
    const auto stop = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
  }
  std::sort(times.begin(), times.end());
  // For an even count this is the upper of the two middle values, index 10 of 20.
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int repeats = argc > 2 ? std::atoi(argv[2]) : 20;

  CurrentProfile profile;
  // Profile 104 and the 640x480 size pick give refreshOutputSizes a fixed profile and size to
  // compute every row's cell from.
  profile.number = 104;
  profile.displayName = std::string(*displayNameOf(104));
  QualitySelection picks;
  picks.sizeText = "640x480(4:3)";

  const double removal =
      medianMilliseconds(repeats, rows, [](JobList& list) { list.removeSelected(); });
  const double refresh = medianMilliseconds(
      repeats, rows, [&](JobList& list) { refreshOutputSizes(list, profile, picks); });
  std::printf("rows: %d, repeats: %d\n", rows, repeats);
  std::printf("remove %d selected rows: %.3f ms (median)\n", rows / 2, removal);
  std::printf("refresh every Output Size cell: %.3f ms (median)\n", refresh);
  return 0;
}
