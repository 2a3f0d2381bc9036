/*
 * Quotes a path that contains a blank; quotes already inside it are not escaped.
 */
#include "conversion/path_quote.h"

std::string quotePath(std::string_view path) {
  if (path.find(' ') == std::string_view::npos) return std::string(path);
  std::string quoted;
  quoted.reserve(path.size() + 2);
  quoted += '"';
  quoted += path;
  quoted += '"';
  return quoted;
}
