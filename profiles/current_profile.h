#pragma once

#include <array>
#include <string>

/// The selected output profile: which one it is, which one's record and picks are loaded, and
/// what its record said. Owned by the main window; changed only by the selection routine.
struct CurrentProfile {
  int number = -1;          ///< selected profile number; -1 until the start-up selection
  int previousNumber = 0;   ///< profile whose record and picks are loaded; 0 matches none
  std::string displayName;  ///< UTF-8; carries the output extension ("...(*.avi)")
  /// Video bit rates in kbps from "Higher Quality" (0) to "Lower Quality" (4); "*" in entry 0
  /// marks a profile without video.
  std::array<std::string, 5> videoRates;
  std::string encoderArgs;  ///< the record's encoder argument line, verbatim

  /// The output extension carried by `displayName` (".avi", ".MP4"), empty before any name.
  std::string extension() const;
};
