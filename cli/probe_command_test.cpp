/*
 * Tests the "probe" verb through the fixture's run(), which gives the exit status, the output, the
 * JSON objects parsed from it and the stderr messages. The tests check that the JSON texts match a
 * direct MediaProbe of the same clip, key for key, with their blanks kept. They check that
 * readable output lines up every label and text in one column, and that awkward names are reported
 * as given. Refused files and a missing encoder must each get a message naming them, while output
 * keeps the order of the arguments. Usage errors must exit with 2.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "conversion/media_probe.h"
#include "tests/support/awkward_names.h"
#include "tests/support/probe_command_fixture.h"

TEST_F(ProbeCommandTest, JsonCarriesTheProbedTextsUnderTheirKeys) {
  MediaProbe probe(processes);
  // Reference texts come from probing the clip directly, without going through vconv.
  const ProbeResult expected =
      probeAndWait(probe, ui, {stagedProgramFolder() + "register.dat", clip(), ""});
  // Guards against a vacuous match: if the direct probe read nothing, a vconv that printed only
  // empty texts would still pass.
  ASSERT_FALSE(expected.totalRate.empty());

  const ProbeRun result = run({"probe", "--json", clip()});
  EXPECT_EQ(result.status, 0) << result.output;
  ASSERT_EQ(result.objects.size(), 1u) << result.output;
  const auto& object = result.objects[0];
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  // "file" comes first, then the ten texts, in the order kKeys gives.
  EXPECT_EQ(keys, std::vector<std::string>(std::begin(kKeys), std::end(kKeys)));
  // Built in ProbeResult's member order, so every JSON key must land on the matching member for
  // the equality to hold.
  const ProbeResult got{object["duration"],      object["total_rate"],  object["video_rate"],
                        object["audio_rate"],    object["frame_size"],  object["video_codec"],
                        object["frame_rate"],    object["audio_codec"], object["sample_rate"],
                        object["channel_layout"]};
  EXPECT_EQ(got, expected) << "texts must be passed on exactly, blanks kept";
  EXPECT_EQ(object["file"], clip());
  // A readable file writes nothing to stderr.
  EXPECT_TRUE(result.messages.empty());
}

// Catches a text missing its label, and texts that start with a blank ("44100 Hz" is probed as
// " 44100 Hz") standing out of the column.
TEST_F(ProbeCommandTest, ReadableOutputLabelsEveryTextInOneColumn) {
  const ProbeRun result = run({"probe", clip()});
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(result.output.starts_with(clip() + "\n")) << result.output;
  // Skips the first line, which holds the file name, so that the label lines follow.
  std::istringstream lines(result.output.substr(result.output.find('\n') + 1));
  const char* const labels[] = {
      "Duration:",    "Total rate (kb/s):", "Video rate (kb/s):", "Audio rate (kb/s):",
      "Frame size:",  "Video codec:",       "Frame rate:",        "Audio codec:",
      "Sample rate:", "Channels:"};
  std::string line;
  for (const char* label : labels) {
    ASSERT_TRUE(std::getline(lines, line)) << label;
    EXPECT_TRUE(line.starts_with("  " + std::string(label))) << line;
    // Texts start after the colon and any padding, ignoring blanks the probe put in front.
    const size_t column = line.find_first_not_of(' ', line.find(':') + 1);
    // printReadable's "  %-18s " gives 2 blanks, the label padded to 18 and 1 blank, so every text
    // starts at index 21. The longest label, "Total rate (kb/s):", is exactly 18 characters.
    EXPECT_EQ(column, 21u) << line;
  }
  EXPECT_NE(result.output.find("Frame size:        160x120"), std::string::npos) << result.output;
  // Probed as " 44100 Hz"; the leading blank must not push the text past the column.
  EXPECT_NE(result.output.find("Sample rate:       44100 Hz"), std::string::npos) << result.output;
}

TEST_F(ProbeCommandTest, AwkwardNamesAreProbedAndReportedAsGiven) {
  TempFolder folder;
  for (const std::string& name : awkwardNames()) {
    SCOPED_TRACE(name);
    const std::string path = folder.file(name + ".mp4");
    std::filesystem::copy_file(pathFromUtf8(clip()), pathFromUtf8(path));
    // "--" makes names that start with '-' count as files, not options.
    const ProbeRun result = run({"probe", "--json", "--", path});
    EXPECT_EQ(result.status, 0) << result.output;
    ASSERT_EQ(result.objects.size(), 1u) << result.output;
    // The name comes back byte for byte as it was passed on the command line.
    EXPECT_EQ(result.objects[0]["file"], path);
    EXPECT_EQ(result.objects[0]["frame_size"], "160x120");
  }
}

TEST_F(ProbeCommandTest, FilesWithoutMediaFailWithAMessageNamingThem) {
  TempFolder folder;
  const std::string empty = folder.file("zero bytes.avi");
  // Constructing the stream and dropping it creates a file of zero bytes.
  std::ofstream{empty};
  const std::string text = folder.file("text.avi");
  std::ofstream{text} << "hello\n";
  // Each reason is a piece of the expected message. The missing file fails to stat, and the
  // zero-byte file and the folder are refused before probing. The text file passes those checks,
  // but the encoder yields no integer total rate, so it gets "no media".
  const struct {
    const char* name;
    std::string path;
    std::string reason;
  } cases[] = {
      {"missing file", folder.file("gone.avi"), "No such file"},
      {"zero-byte file", empty, "is empty"},
      {"text file", text, "no media"},
      {"folder", folder.path().string(), "folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectRefusedBesideAGoodFile(c.path, c.reason);
  }
}

// Catches output in the order the probes end, a bad file that ends the run, and a status of 0
// with a bad file among good ones.
TEST_F(ProbeCommandTest, ManyFilesAreReportedInTheOrderGivenWithTheUnreadableOneNamed) {
  TempFolder folder;
  const std::string larger = folder.file("larger.mp4");
  // A 320x240 clip, so its results can be told apart from the 160x120 clip's.
  makeClip(larger, {"-c:v", "mpeg4", "-c:a", "aac"}, 1.0, true, true, "320x240");
  // Indexes: 0 larger, 1 clip, 2 missing. Copies 3 to 7 alternate clip and larger, starting with
  // clip, because the loop's i = 0 is even.
  std::vector<std::string> files{larger, clip(), folder.file("gone.avi")};
  for (int i = 0; i < 5; ++i) {
    files.push_back(folder.file("copy " + std::to_string(i) + ".mp4"));
    std::filesystem::copy_file(i % 2 == 0 ? clip() : larger, files.back());
  }
  std::vector<std::string> arguments{"probe", "--json", "--"};
  arguments.insert(arguments.end(), files.begin(), files.end());
  const ProbeRun result = run(arguments);

  EXPECT_EQ(result.status, 1) << result.output;
  ASSERT_EQ(result.objects.size(), files.size()) << result.output;
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i]);
    EXPECT_EQ(result.objects[i]["file"], files[i]);
    // Copies at i = 4 and 6 are larger ones, since (i - 3) % 2 == 1 there.
    const bool large = files[i] == larger || (i > 2 && (i - 3) % 2 == 1);
    // The missing file still gets an object, with empty texts.
    EXPECT_EQ(result.objects[i]["frame_size"], i == 2 ? "" : large ? "320x240" : "160x120");
  }
  // Only the missing file writes a message; the good ones stay silent.
  ASSERT_EQ(result.messages.size(), 1u) << result.output;
  EXPECT_NE(result.messages[0].find("gone.avi: No such file"), std::string::npos)
      << result.messages[0];
}

TEST_F(ProbeCommandTest, MissingEncoderIsReportedForEveryFile) {
  TempFolder programFolder;
  // A lone copy of vconv, with no register.dat beside it; run() is given this copy to start.
  const std::string copy = programFolder.file(programFileName("vconv"));
  std::filesystem::copy_file(vconvPath(), copy);
  // Makes the copied program executable for its owner.
  std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
  const ProbeRun result = run({"probe", "--json", clip(), clip()}, copy);
  EXPECT_EQ(result.status, 1);
  ASSERT_EQ(result.objects.size(), 2u) << result.output;
  // Each file gets an object with empty texts and its own message naming the absent encoder.
  for (const auto& object : result.objects) expectEmptyTexts(object);
  ASSERT_EQ(result.messages.size(), 2u) << result.output;
  EXPECT_NE(result.messages[0].find("register.dat"), std::string::npos) << result.messages[0];
}

TEST_F(ProbeCommandTest, UsageErrorsExitWithTwo) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"probe"}, {"probe", "--no-such-option", "x.avi"}}) {
    SCOPED_TRACE(arguments.back());
    EXPECT_EQ(run(arguments).status, 2);
  }
}
