#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/original_info.h"
#include "conversion/probe_parser.h"
#include "model/problem.h"
#include "platform/files.h"

/// What an accepted source file brings into the job list.
struct IntakeRow {
  std::string title;   ///< file name without folder and extension
  Toriginalinfo info;  ///< the probed properties, missing rates derived
  TimeWindow window;   ///< the whole source: 0 to its length
};

/// Checks that `path` can be a source before the encoder is asked; fails when it does not
/// exist, is a folder, a pipe or a device (the encoder would wait on it for ever), or cannot be
/// read.
[[nodiscard]] std::expected<void, Problem> checkSourceFile(Files& files, const std::string& path);

/// Why the encoder refused a source, from the last line it printed about it: the line without
/// the "<path>: " it starts with; a general reason when it printed nothing.
std::string refusalReason(std::string_view path, std::string_view encoderLastLine);

/// The title of a source: its file name without folder and without the part from its last '.'.
std::string titleOf(std::string_view path);

/// Turns a probe of `path` into a row. Nothing when the total rate is not an integer (the file
/// is refused). Missing rates are derived in order: an empty video rate is the total less the
/// audio rate (the total when there is no audio rate), an empty audio rate the total less the
/// video rate, an audio rate of 0 becomes 128; an empty frame size becomes 320x240. A derived
/// rate that is not positive cannot be passed to the encoder and takes the default instead.
std::optional<IntakeRow> intakeFromProbe(std::string_view path, const ProbeResult& probe);
