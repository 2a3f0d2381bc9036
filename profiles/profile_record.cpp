#include "profiles/profile_record.h"

#include <cerrno>
#include <cstring>
#include <fstream>

ProfileRecordResult readProfileRecord(const std::string& path, int number) {
  ProfileRecordResult result;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    result.error = path + ": cannot open file (" + std::strerror(errno) + ")";
    return result;
  }
  result.opened = true;
  const long sizeLine = 4L * number - 3;
  std::optional<std::string>* targets[] = {&result.lines.sizeList, &result.lines.videoRates,
                                           &result.lines.encoderArgs};
  std::string line;
  for (long count = 0; count <= sizeLine + 2 && std::getline(file, line); ++count) {
    if (count < sizeLine)
      continue;
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    *targets[count - sizeLine] = line;
  }
  return result;
}
