/*
 * Builds the notice text for sources the intake refused: one line per file joined by newlines,
 * with those past kListedRefusals folded into a count.
 */
#include "conversion/intake_refusals.h"

#include <algorithm>

#include "platform/path_text.h"

std::string refusalLine(const Refusal& refusal) {
  // The shown text is kept as spelled: see GLOSSARY.md.
  return std::string(fileNameOf(refusal.path)) + " is not support! (" + refusal.reason + ")";
}

std::string refusalNotice(std::span<const Refusal> refusals) {
  std::string notice;
  const size_t listed = std::min(refusals.size(), kListedRefusals);
  for (size_t i = 0; i < listed; ++i) {
    if (i > 0) notice += '\n';
    notice += refusalLine(refusals[i]);
  }
  // With 23 refusals, 20 lines are listed and then "… and 3 more".
  if (refusals.size() > listed) {
    notice += "\n… and " + std::to_string(refusals.size() - listed) + " more";
  }
  return notice;
}
