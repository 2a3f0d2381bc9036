#include "conversion/output_name.h"

#include <filesystem>
#include <system_error>

#include "conversion/media_extensions.h"
#include "platform/new_file.h"

namespace {

/// Gives up after this many taken names rather than counting for ever.
constexpr int kMostCandidates = 100000;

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
  if (text.empty()) return {};
  std::error_code error;
  std::filesystem::path folder = std::filesystem::absolute(std::filesystem::path(text), error);
  std::string result = error ? std::string(text) : folder.string();
  if (result.back() != '/') result += '/';
  return result;
}

std::expected<void, Problem> createOutputFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  const std::string named = "The output folder " + folder;
  // The nearest level that exists decides: a file there cannot hold the levels below it.
  std::error_code error;
  fs::path level = fs::path(folder).parent_path();
  while (!level.empty() && !fs::exists(level, error) && level != level.parent_path()) {
    level = level.parent_path();
  }
  if (!level.empty() && fs::exists(level, error) && !fs::is_directory(level, error)) {
    if (level == fs::path(folder).parent_path())
      return std::unexpected(Problem{"", named + " is a file, not a folder."});
    return std::unexpected(
        Problem{named + " cannot be created", level.string() + " is a file, not a folder."});
  }
  fs::create_directories(folder, error);
  if (error) return std::unexpected(Problem{named + " cannot be created", error.message() + "."});
  return {};
}

std::string outputStem(std::string_view title) {
  std::string stem = safeFileTitle(title);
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
  for (int n = 1; taken(candidate); ++n) candidate = outputCandidate(folder, stem, extension, n);
  return candidate;
}

bool pathTaken(const std::string& path) {
  std::error_code error;
  const auto type = std::filesystem::symlink_status(path, error).type();
  return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
}

std::expected<std::string, Problem> ReservingNamer::name(std::string_view folder,
                                                         std::string_view title,
                                                         std::string_view extension) {
  const std::string stem = outputStem(title);
  for (int n = 0; n < kMostCandidates; ++n) {
    const std::string candidate = outputCandidate(folder, stem, extension, n);
    const std::expected<bool, Problem> created = createNewFile(candidate);
    if (!created) return std::unexpected(created.error());
    if (*created) return candidate;
  }
  return std::unexpected(Problem{std::string(folder), "no free name for " + stem});
}

std::expected<std::string, Problem> PredictingNamer::name(std::string_view folder,
                                                          std::string_view title,
                                                          std::string_view extension) {
  const std::string path = freeOutputPath(folder, title, extension, [this](const std::string& p) {
    return foretold_.contains(p) || pathTaken(p);
  });
  foretold_.insert(path);
  return path;
}
