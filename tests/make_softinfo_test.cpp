/*
 * Runs the make_softinfo tool as a separate program and checks what it writes. The first test
 * builds a source text from records through kProductFields and runs the tool on awkward paths. It
 * expects exit 0 and bytes equal to each record's encodeProductRecord output in source order, each
 * findable by name. The second test expects exit 1 or 2 on bad runs, with no output file left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shell/product_info.h"
#include "tests/support/test_env.h"

// The build tool that writes the product records the window reads at its start.

namespace {

std::string toolPath() {
  // The tool sits under tools, one level above the staged program folder.
  return stagedProgramFolder() + "../tools/make_softinfo";
}

TEST(MakeSoftinfoTool, WritesEveryRecordOfTheSource) {
  TempFolder folder;
  // The second record's name holds quotes, '$' and blanks and its link starts with '-', so values
  // must pass through as plain text.
  const std::vector<ProductRecord> records = {
      {"videoconverter", "https://example.org/vc", "https://example.org/home", ""},
      {"odd 'name' $x", "-link", "", ""}};
  // Each record becomes key=value lines in kProductFields order, followed by a blank line; the
  // leading '#' line must produce nothing in the output.
  std::string text = "# products\n";
  for (const ProductRecord& record : records) {
    for (const ProductField& field : kProductFields)
      text += std::string(field.key) + "=" + record.*field.member + "\n";
    text += "\n";
  }
  const std::string source = folder.file("soft info.txt");
  std::ofstream(source, std::ios::binary) << text;
  // The blank and leading '-' in these paths check that the tool takes them as file names, not as
  // options.
  const std::string output = folder.file("-out put.dat");

  ASSERT_EQ(runProgram({toolPath(), source, output}), 0);
  std::ifstream written(output, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(written), {}};
  std::string expected;
  // value() throws when a record cannot be encoded, failing the test instead of building a shorter
  // expectation.
  for (const ProductRecord& record : records) expected += encodeProductRecord(record).value();
  EXPECT_EQ(bytes, expected);
  for (const ProductRecord& record : records) {
    SCOPED_TRACE(record.name);
    EXPECT_EQ(findProductRecord(bytes, record.name), record);
  }
}

TEST(MakeSoftinfoTool, RefusesBadInputAndLeavesNoFile) {
  TempFolder folder;
  const std::string source = folder.file("source.txt");
  // The line without '=' makes this source malformed; goodSource differs only there, so its case
  // can fail only on the output path.
  std::ofstream(source) << "name=a\nlink\n";
  const std::string goodSource = folder.file("good.txt");
  std::ofstream(goodSource) << "name=a\nlink=l\n";
  const std::string output = folder.file("softinfo.dat");
  struct Case {
    const char* name;
    std::vector<std::string> argv;
    // Exit 2 is for a wrong argument count, 1 for the other failures.
    int status;
  } cases[] = {
      {"malformed source", {toolPath(), source, output}, 1},
      {"missing source", {toolPath(), folder.file("absent.txt"), output}, 1},
      {"unwritable output", {toolPath(), goodSource, folder.file("no/such/folder/x.dat")}, 1},
      {"wrong arguments", {toolPath(), source}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(runProgram(c.argv), c.status);
    // Every case shares this output path, so each check also shows that no earlier case left the
    // file behind.
    EXPECT_FALSE(std::filesystem::exists(output));
  }
}

}  // namespace
