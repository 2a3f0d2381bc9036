#pragma once

#include <string>

/// Why an operation failed: `what` names the thing that failed (a file, a folder, a step) and
/// `why` says what went wrong with it. Either may be empty when the other says it all.
struct Problem {
  std::string what;
  std::string why;
};

/// The text a user reads for `problem`: "what: why", or the one part that is not empty.
std::string problemText(const Problem& problem);
