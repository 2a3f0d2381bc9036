#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// Builds console lines from the encoder's raw output the way a console shows them: each byte
/// is written at a cursor, a carriage return moves the cursor to the start without shortening
/// the line (so a shorter progress line leaves the tail of the longer one), a line feed hands
/// the line over and starts a new one, a backspace moves one place back (never before the
/// start), a tab writes eight blanks and the bytes 0 and 7 are written as blanks.
class LineAssembler {
 public:
  /// Feeds one chunk and returns the lines to hand over, in order: every line ended by a line
  /// feed in the chunk, then the current line as it stands after the chunk (complete or not).
  /// Empty lines are left out: they carry nothing to show.
  std::vector<std::string> feed(std::string_view chunk);

  /// Forgets the current line, ready for the output of a new child.
  void reset();

 private:
  void write(char byte);

  std::string line_;
  std::size_t cursor_ = 0;
};
