/*
 * Turns a row title and the output folder text into output paths. outputFolderFromText and
 * createOutputFolder prepare the folder. outputStem strips a media extension from the title once
 * it has been made safe, and outputCandidate numbers the stem from 0. freeOutputPath walks the
 * candidates against a taken check, which PredictingNamer builds from its set of foretold names
 * plus existing files. ReservingNamer instead claims each candidate by exclusive creation, so
 * checking and claiming are one step.
 */
#include "conversion/output_name.h"

#include <filesystem>
#include <system_error>

#include "conversion/media_extensions.h"
#include "platform/path_text.h"

namespace {

/// Gives up after this many taken names rather than counting for ever.
constexpr int kMostCandidates = 100000;

// Only separators are replaced, so "../../etc/evil.avi" becomes ".._.._etc_evil.avi", one name
// inside the folder; a bare "." or ".." would name the folder or its parent, hence "output".
std::string safeFileTitle(std::string_view title) {
  if (title.empty() || title == "." || title == "..") return "output";
  std::string safe(title);
  for (char& c : safe) {
    if (c == '/' || c == '\\') c = '_';
  }
  return safe;
}

}  // namespace

std::string outputFolderFromText(std::string_view text) {
  // An empty text stays empty rather than becoming the current folder.
  if (text.empty()) return {};
  std::error_code error;
  std::filesystem::path folder = std::filesystem::absolute(pathFromUtf8(text), error);
  // When absolute fails, the text is kept as given.
  std::string result = error ? std::string(text) : utf8FromPath(folder);
  if (!endsWithPathSeparator(result)) result += '/';
  return result;
}

std::expected<void, Problem> createOutputFolder(Files& files, const std::string& folder) {
  const std::string named = "The output folder " + folder;
  // A file where the folder itself should be is named as the folder, not as a level of it.
  const auto status = files.stat(folder.substr(0, folder.size() - 1));
  // For "/data/Out/" the stat above looks at "/data/Out"; a missing entry gives no status and
  // falls through to makeFolders.
  if (status && status->kind != FileKind::Folder)
    return std::unexpected(Problem{"", named + " is a file, not a folder."});
  if (auto made = files.makeFolders(folder); !made)
    return std::unexpected(Problem{named + " cannot be created", problemText(made.error()) + "."});
  return {};
}

std::string outputStem(std::string_view title) {
  std::string stem = safeFileTitle(title);
  // rfind finds only the last dot, so "a.b.avi" keeps "a.b"; point > 0 keeps a title such as
  // ".avi" whole, since its only dot starts the name.
  const size_t point = stem.rfind('.');
  if (point != std::string::npos && point > 0 &&
      isMediaExtension(std::string_view(stem).substr(point))) {
    stem.resize(point);
  }
  return stem;
}

std::string outputCandidate(std::string_view folder, std::string_view stem,
                            std::string_view extension, int n) {
  std::string path(folder);
  path += stem;
  // Candidate 0 carries no number, so the first taken name moves on to "_1", never "_0".
  if (n > 0) {
    path += '_';
    path += std::to_string(n);
  }
  path += extension;
  return path;
}

std::string freeOutputPath(std::string_view folder, std::string_view title,
                           std::string_view extension, const NameTaken& taken) {
  const std::string stem = outputStem(title);
  std::string candidate = outputCandidate(folder, stem, extension, 0);
  // No upper bound: the loop ends only when taken reports a name free.
  for (int n = 1; taken(candidate); ++n) candidate = outputCandidate(folder, stem, extension, n);
  return candidate;
}

std::expected<std::string, Problem> ReservingNamer::name(std::string_view folder,
                                                         std::string_view title,
                                                         std::string_view extension) {
  const std::string stem = outputStem(title);
  // Creating the file is the check: true returns the name, false tries the next number, and a
  // problem, such as a missing folder, ends the search at once.
  for (int n = 0; n < kMostCandidates; ++n) {
    const std::string candidate = outputCandidate(folder, stem, extension, n);
    const std::expected<bool, Problem> created = files_.createExclusive(candidate);
    if (!created) return std::unexpected(created.error());
    if (*created) return candidate;
  }
  // Reached after candidates 0 to 99999 were all taken.
  return std::unexpected(Problem{std::string(folder), "no free name for " + stem});
}

std::expected<std::string, Problem> PredictingNamer::name(std::string_view folder,
                                                          std::string_view title,
                                                          std::string_view extension) {
  // A name foretold earlier counts as taken although nothing was created, so two rows titled
  // "clip" get "clip" and "clip_1".
  const std::string path = freeOutputPath(folder, title, extension, [this](const std::string& p) {
    return foretold_.contains(p) || files_.exists(p);
  });
  // Recorded after the choice, so later calls on this namer skip the name.
  foretold_.insert(path);
  return path;
}
