#include "conversion/batch_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

namespace {

// Catches a batch state that changes silently (the window's control states would stay as they
// were) and one that tells of a change that did not happen; a stored finish action is told
// each time, as the settings dialog's OK is.
TEST(BatchState, TellsEachRealChangeOfItsCourse) {
  struct Case {
    const char* name;
    std::function<void(BatchState&)> change;
    std::vector<BatchChange> told;
  } cases[] = {
      {"a batch starts", [](BatchState& b) { b.setConverting(true); }, {BatchChange::Converting}},
      {"no change", [](BatchState& b) { b.setConverting(false); }, {}},
      {"the next row runs", [](BatchState& b) { b.setCurrentRow(2); }, {BatchChange::CurrentRow}},
      {"the same row", [](BatchState& b) { b.setCurrentRow(-1); }, {}},
      {"a finish action is stored",
       [](BatchState& b) { b.setFinishAction(2); },
       {BatchChange::FinishAction}},
      {"the same finish action is stored again",
       [](BatchState& b) { b.setFinishAction(0); },
       {BatchChange::FinishAction}},
      {"files at once are stored",
       [](BatchState& b) { b.setFilesAtOnce(4); },
       {BatchChange::FilesAtOnce}},
      {"start and stop",
       [](BatchState& b) {
         b.setConverting(true);
         b.setConverting(false);
       },
       {BatchChange::Converting, BatchChange::Converting}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BatchState batch;
    std::vector<BatchChange> told;
    batch.observers.add([&told](BatchChange change) { told.push_back(change); });
    c.change(batch);
    EXPECT_EQ(told, c.told);
  }
}

// Catches an automatic setting taken as "none at once", and an edited count that would start
// no job at all.
TEST(BatchState, FilesAtOnceComeFromTheSettingOrTheProcessorCores) {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  EXPECT_EQ(filesAtOnceFor(0), std::max(1, cores));
  EXPECT_EQ(filesAtOnceFor(1), 1);
  EXPECT_EQ(filesAtOnceFor(6), 6);
  EXPECT_EQ(filesAtOnceFor(-3), 1);
}

}  // namespace
