#pragma once

#include <expected>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "model/problem.h"
#include "platform/files.h"

/// The output folder for the text of `ed_output`: made absolute (the encoder runs in the
/// program folder, so a relative folder would mean another place to it) and ending in a
/// separator: '/' unless it ends in one already ('\' on Windows). Empty when the text is empty.
std::string outputFolderFromText(std::string_view text);

/// Creates the output folder `folder` (ending in '/') with every missing level; nothing to do
/// when it exists. Otherwise the reason, naming the folder: a file standing where the folder or
/// one of its levels should be is said to be a file, not a folder.
[[nodiscard]] std::expected<void, Problem> createOutputFolder(Files& files,
                                                              const std::string& folder);

/// The stem of the files made from a row title: the title made safe as a file name inside the
/// output folder (path separators '/' and '\\' become '_'; a title that is empty, "." or ".."
/// becomes "output"), less a last extension that names a media format the program opens
/// ("clip.avi" → "clip", "CLIP.MP4" → "CLIP"). Any other dotted part is a word of the title
/// and stays: "Show.S01E01" and "holiday.2023.06" keep every word.
std::string outputStem(std::string_view title);

/// Candidate `n` of an output name in `folder` (ending in '/'): stem + extension for n = 0,
/// stem + "_" + n + extension for n = 1, 2, 3 …
std::string outputCandidate(std::string_view folder, std::string_view stem,
                            std::string_view extension, int n);

/// Whether an output name is already taken.
using NameTaken = std::function<bool(const std::string& path)>;

/// The first candidate for `title` in `folder` that `taken` reports free.
std::string freeOutputPath(std::string_view folder, std::string_view title,
                           std::string_view extension, const NameTaken& taken);

/// Chooses the output name of a job.
class OutputNamer {
 public:
  virtual ~OutputNamer() = default;
  /// The output path for `title` in `folder` with `extension`, or why none can be had.
  [[nodiscard]] virtual std::expected<std::string, Problem> name(std::string_view folder,
                                                                 std::string_view title,
                                                                 std::string_view extension) = 0;
};

/// Claims the first free candidate by creating it, empty, in one step that fails when the name
/// exists, so that two programs converting into one folder never pick the same name. The
/// encoder then writes over this reservation of its own.
class ReservingNamer : public OutputNamer {
 public:
  explicit ReservingNamer(Files& files) : files_(files) {}
  std::expected<std::string, Problem> name(std::string_view folder, std::string_view title,
                                           std::string_view extension) override;

 private:
  Files& files_;
};

/// Foretells the names a batch would reserve, creating nothing: a candidate is taken when
/// anything has its name or when it was foretold for an earlier job.
class PredictingNamer : public OutputNamer {
 public:
  explicit PredictingNamer(Files& files) : files_(files) {}
  std::expected<std::string, Problem> name(std::string_view folder, std::string_view title,
                                           std::string_view extension) override;

 private:
  Files& files_;
  std::set<std::string> foretold_;
};
