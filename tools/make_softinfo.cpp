// Writes the product info file "softinfo.dat" from its readable source.
//
//   make_softinfo <source.txt> <softinfo.dat>
//
// The source holds one record per block of key=value lines (see shell/softinfo_source.h).
// Exit status: 0 written, 1 the source is unreadable or malformed or the output cannot be
// written, 2 wrong arguments.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "shell/product_info.h"
#include "shell/softinfo_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_softinfo <source.txt> <softinfo.dat>\n";
    return 2;
  }
  const std::string sourcePath = argv[1];
  const std::string outputPath = argv[2];

  std::ifstream input(sourcePath, std::ios::binary);
  if (!input) {
    std::cerr << sourcePath << ": cannot open the source\n";
    return 1;
  }
  const std::string text{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
  const auto records = parseSoftinfoSource(text);
  if (!records) {
    std::cerr << sourcePath << ": " << problemText(records.error()) << "\n";
    return 1;
  }

  std::string bytes;
  for (const ProductRecord& record : *records) {
    // The parser has checked every field against its capacity.
    bytes += *encodeProductRecord(record);
  }

  // Written beside the target and renamed over it, so a failed run leaves no half file.
  const std::string temporaryPath = outputPath + ".tmp";
  {
    std::ofstream output(temporaryPath, std::ios::binary | std::ios::trunc);
    output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!output.flush()) {
      output.close();
      std::error_code ignored;
      std::filesystem::remove(temporaryPath, ignored);
      std::cerr << outputPath << ": cannot write the product info file\n";
      return 1;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporaryPath, outputPath, error);
  if (error) {
    std::cerr << outputPath << ": " << error.message() << "\n";
    std::filesystem::remove(temporaryPath, error);
    return 1;
  }
  return 0;
}
