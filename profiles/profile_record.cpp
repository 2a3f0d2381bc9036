#include "profiles/profile_record.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/open_file.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

/// Reads one line without its line end (LF or CRLF). Returns false at end of file before any
/// character and on a read error, which is left in `error`.
bool readLine(std::FILE* file, std::string& line, int& error) {
  line.clear();
  int character = 0;
  while ((character = std::getc(file)) != EOF && character != '\n') {
    line.push_back(static_cast<char>(character));
  }
  if (character == EOF && std::ferror(file)) {
    error = errno != 0 ? errno : EIO;
    return false;
  }
  const bool gotLine = character == '\n' || !line.empty();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return gotLine;
}

/// `path` with what could not be done to it and the system's reason, e.g. "cannot open file
/// (No such file or directory)".
Problem fileProblem(const std::string& path, const char* what, int error) {
  return {path, std::string(what) + " (" + std::strerror(error) + ")"};
}

}  // namespace

ProfileRecordResult readProfileRecord(const std::string& path, int number) {
  errno = 0;
  const FileHandle file(openFile(path, "rb"));
  if (!file) return std::unexpected(fileProblem(path, "cannot open file", errno));
  ProfileRecordLines lines;

  // Lines are counted from 0; the record's title is at 4N-4 and its data at 4N-3 .. 4N-1.
  // Numbers below 1 own no lines, so the loop below reads nothing for them.
  const long long sizeLine = 4LL * number - 3;
  const long long encoderLine = sizeLine + 2;
  std::optional<std::string>* const slots[] = {&lines.sizeList, &lines.videoRates,
                                               &lines.encoderArgs};
  std::string line;
  int error = 0;
  for (long long count = 0; count <= encoderLine && readLine(file.get(), line, error); ++count) {
    if (count >= sizeLine) *slots[count - sizeLine] = line;
  }
  if (error != 0) return std::unexpected(fileProblem(path, "cannot read file", error));
  return lines;
}
