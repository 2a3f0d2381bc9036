/*
 * Turns raw encoder bytes into console lines, keeping the current line and its cursor between
 * feeds so that one progress line can span several chunks.
 */
#include "conversion/line_assembler.h"

namespace {

constexpr std::size_t kTabWidth = 8;

}  // namespace

std::vector<std::string> LineAssembler::feed(std::string_view chunk) {
  std::vector<std::string> lines;
  for (const char byte : chunk) {
    switch (byte) {
      case '\r':
        cursor_ = 0;
        break;
      case '\n':
        // After a carriage return the line is still whole, so "\r\n" ends it only once.
        if (!line_.empty()) lines.push_back(line_);
        reset();
        break;
      case '\b':
        if (cursor_ > 0) --cursor_;
        break;
      case '\t':
        for (std::size_t i = 0; i < kTabWidth; ++i) write(' ');
        break;
      case '\0':
      case '\a':
        write(' ');
        break;
      default:
        write(byte);
    }
  }
  // The unfinished line is handed over but kept, and the next chunk continues it.
  if (!line_.empty()) lines.push_back(line_);
  return lines;
}

void LineAssembler::reset() {
  line_.clear();
  cursor_ = 0;
}

void LineAssembler::write(char byte) {
  if (cursor_ < line_.size()) {
    line_[cursor_] = byte;
  } else {
    line_.push_back(byte);
  }
  ++cursor_;
}
