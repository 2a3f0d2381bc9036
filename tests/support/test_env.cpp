/*
 * Helpers shared by the tests: finding the staged programs, making temporary folders, running
 * programs with their output captured in files, and making test clips with ffmpeg. runAndCapture
 * and captureProgram each make a TempFolder, let the child write files there, read them back, and
 * let the folder be deleted when they return. Each picture of the counting clip is brighter than
 * the one before by a fixed step, so countedTime can turn a centre pixel read by centrePixelOf
 * back into its frame's time. ScopedEnvironment sets a variable for its lifetime and then restores
 * the previous value, or its absence.
 */
#include "tests/support/test_env.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>

#include "platform/executable_path.h"
#include "platform/utf8_path.h"
#include "tests/support/test_env_os.h"

// The test programs sit in the build's tests/ folder, beside the stand-in encoder and one level
// below the staged program folder bin/.
std::string stagedProgramFolder() {
  // The parent of the test program's folder plus "/bin/" gives the staged folder; the result
  // always ends in '/'.
  return utf8FromPath(pathFromUtf8(executableFolder("")).parent_path().generic_u8string()) +
         "/bin/";
}

std::string standInEncoderPath() {
  return executableFolder("") + "/" + programFileName("stand_in_encoder");
}

TempFolder::TempFolder() {
  // The process id, a counter within the process and a random number keep folder names apart, both
  // between test programs running at once and within one program.
  static std::atomic<int> counter{0};
  std::random_device random;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("vc-test-" + std::to_string(currentProcessId()) + "-" +
                                        std::to_string(counter++) + "-" + std::to_string(random()));
  // Written with '/' between the levels, as the program writes the folders it works out, so
  // that a path a test builds reads as the program's does.
  path_ = pathFromUtf8(utf8FromPath(folder.generic_u8string()));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // Owner rights are added back first so that a folder whose rights a test removed can still be
  // deleted. Errors are ignored, because an exception thrown from a destructor would end the
  // program.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

int runProgram(const std::vector<std::string>& argv, const std::string& outputFile) {
  return spawnAndWait(argv, outputFile, {});
}

namespace {

std::string readWhole(const std::string& path) {
  std::ifstream file(pathFromUtf8(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace

ProgramOutput runAndCapture(const std::vector<std::string>& argv) {
  TempFolder folder;
  const std::string out = folder.file("stdout");
  const std::string err = folder.file("stderr");
  ProgramOutput result;
  // Both files are read only after the child has ended; a file that was never written reads as an
  // empty text.
  result.status = spawnAndWait(argv, out, err);
  result.out = readWhole(out);
  result.err = readWhole(err);
  return result;
}

std::string captureProgram(const std::vector<std::string>& argv, int* status) {
  TempFolder folder;
  const std::string output = folder.file("stdout");
  const int exitStatus = runProgram(argv, output);
  if (status != nullptr) *status = exitStatus;
  return readWhole(output);
}

void makeClip(const std::string& path, const std::vector<std::string>& encoderArgs, double seconds,
              bool withVideo, bool withAudio, const std::string& size) {
  // -y overwrites an existing file, and -loglevel error limits ffmpeg's messages to errors.
  std::vector<std::string> argv{VC_FFMPEG, "-nostdin", "-y", "-loglevel", "error"};
  const std::string length = std::to_string(seconds);
  if (withVideo) {
    argv.insert(argv.end(),
                {"-f", "lavfi", "-i", "testsrc=size=" + size + ":rate=25:duration=" + length});
  }
  if (withAudio) {
    argv.insert(argv.end(),
                {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=" + length});
  }
  // The encoder arguments come after all inputs, so they apply to the output file.
  argv.insert(argv.end(), encoderArgs.begin(), encoderArgs.end());
  argv.push_back(path);
  // If this check fails, ASSERT_EQ returns from makeClip and records a fatal failure in the
  // running test.
  ASSERT_EQ(runProgram(argv), 0) << "could not make " << path;
}

namespace {

/// Brightness steps between two pictures of a counting clip, and what one step becomes in a
/// full-range RGB grey.
constexpr int kCountingStep = 4;
// Limited-range luma covers 219 steps, 16 to 235, which map to 0 to 255 in full range. One step of
// 4 therefore becomes 4*255/219, about 4.66 grey levels.
constexpr double kCountingStepInRgb = kCountingStep * 255.0 / 219.0;
// Frame N has luma 16 + 4N, so the 8-bit range limits how many pictures there can be and therefore
// how long the clip can be.
constexpr double kLongestCount = 5.0;

}  // namespace

void makeCountingClip(const std::string& path, double seconds) {
  ASSERT_LE(seconds, kLongestCount) << "brighter pictures would no longer be told apart";
  const std::string length = std::to_string(seconds);
  // geq sets each picture's luma from its frame number N and keeps cb and cr at the neutral 128,
  // so every picture is grey.
  const std::string pictures = "color=c=black:size=160x120:rate=" + std::to_string(kCountingRate) +
                               ":duration=" + length + ",geq=lum='16+" +
                               std::to_string(kCountingStep) + "*N':cb=128:cr=128";
  const std::vector<std::string> argv{VC_FFMPEG, "-nostdin", "-y", "-loglevel", "error", "-f",
                                      "lavfi", "-i", pictures, "-f", "lavfi", "-i",
                                      "sine=frequency=440:sample_rate=44100:duration=" + length,
                                      // Lossless, so that each grey comes back as it was made.
                                      "-c:v", "libx264", "-qp", "0", "-preset", "ultrafast",
                                      "-pix_fmt", "yuv420p", "-c:a", "aac", path};
  ASSERT_EQ(runProgram(argv), 0) << "could not make " << path;
}

double countedTime(uint32_t pixel) {
  // A scaled picture comes back with a faint tint: the three channels' mean stays on the grey.
  const double grey = (((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff)) / 3.0;
  // For example, a mean grey of 46.6 divided by 4.66 rounds to 10 steps, which is frame 10;
  // dividing by kCountingRate gives its time.
  return std::round(grey / kCountingStepInRgb) / kCountingRate;
}

uint32_t centrePixelOf(const std::string& picture) {
  // A 2x2 square at the centre is written as raw RGB bytes to stdout; the first three bytes are
  // its top-left pixel.
  const std::string rgb =
      captureProgram({VC_FFMPEG, "-nostdin", "-v", "error", "-i", picture, "-frames:v", "1", "-vf",
                      "crop=2:2:iw/2-1:ih/2-1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
  // If fewer than three bytes arrive, as when ffmpeg could not read the picture, the result is 0.
  if (rgb.size() < 3) return 0;
  const auto byte = [&rgb](size_t at) { return static_cast<uint32_t>(uint8_t(rgb[at])); };
  // Packed as 0xAARRGGBB with full alpha; for example, bytes 10, 20 and 30 give 0xff0a141e.
  return 0xff000000u | byte(0) << 16 | byte(1) << 8 | byte(2);
}

ScopedEnvironment::ScopedEnvironment(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
  // The old value, which may be none, is saved before the change so that the destructor can put it
  // back.
  previous_ = environmentValue(name_);
  setEnvironment(name_, value);
}

ScopedEnvironment::~ScopedEnvironment() {
  setEnvironment(name_, previous_);
}
