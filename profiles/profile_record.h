#pragma once

#include <expected>
#include <optional>
#include <string>

#include "model/problem.h"

/// The three data lines of one profile's record in profiles.pop (lines 4N-2, 4N-1, 4N counted
/// from 1). A line the file does not reach is absent, so the caller keeps its previous state.
struct ProfileRecordLines {
  std::optional<std::string> sizeList;     ///< frame sizes separated by single spaces
  std::optional<std::string> videoRates;   ///< up to five kbps values, lowest first, or "*"
  std::optional<std::string> encoderArgs;  ///< encoder options of the profile, verbatim
};

/// The outcome of reading a record: the lines, or why the file could not be read (the file,
/// and "cannot open file (reason)").
using ProfileRecordResult = std::expected<ProfileRecordLines, Problem>;

/// Reads profile `number`'s record from the profiles.pop at `path`, afresh on every call,
/// stopping right after the encoder argument line. Line ends (LF or CRLF) are not part of
/// the lines.
ProfileRecordResult readProfileRecord(const std::string& path, int number);
