/*
 * Checks problemText against a table: both parts joined by ": ", either part alone when the other
 * is empty, and both empty giving an empty text.
 */
#include "model/problem.h"

#include <gtest/gtest.h>

TEST(ProblemText, JoinsWhatAndWhyWithAColonAndLeavesOutAnEmptyPart) {
  const struct {
    Problem problem;
    std::string shown;
  } cases[] = {
      {{"/out/clip.avi", "cannot create the file (Permission denied)"},
       "/out/clip.avi: cannot create the file (Permission denied)"},
      {{"", "An encoder run is already in progress."}, "An encoder run is already in progress."},
      {{"cannot create pipes", ""}, "cannot create pipes"},
      {{"", ""}, ""},
  };
  // Streaming the expected text names the failing case.
  for (const auto& c : cases) {
    EXPECT_EQ(problemText(c.problem), c.shown) << c.shown;
  }
}
