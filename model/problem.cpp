/*
 * Joins a problem's two parts into one user-readable text.
 */
#include "model/problem.h"

std::string problemText(const Problem& problem) {
  if (problem.what.empty()) return problem.why;
  if (problem.why.empty()) return problem.what;
  return problem.what + ": " + problem.why;
}
