/*
 * Builds the failure text for an opening and a done callback that shows it in an error box only on
 * failure.
 */
#include "platform/shell.h"

#include <utility>

std::string openFailureText(const std::string& target, const Problem& why) {
  return "No program could open " + target + ": " + problemText(why) + ".";
}

OpenDone reportOpenFailure(Prompter& prompter, std::string target) {
  // The target is moved into the callback; the prompter is only referenced.
  return [&prompter, target = std::move(target)](const OpenOutcome& outcome) {
    if (!outcome) prompter.error(openFailureText(target, outcome.error()));
  };
}
