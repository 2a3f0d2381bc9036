#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/utf8_path.h"

/// The staged program folder of this build (ends in '/').
std::string stagedProgramFolder();

/// `path` as the system writes it, the way a program reports a path it was given: levels
/// separated by the system's separator, "." and ".." taken out.
inline std::string nativePath(const std::string& path) {
  return utf8FromPath(pathFromUtf8(path).lexically_normal());
}

/// The file name of the program `name` on this system: "vconv", or "vconv.exe" on Windows.
inline std::string programFileName(const std::string& name) {
  return name + VC_EXECUTABLE_SUFFIX;
}

/// vconv in the staged program folder.
inline std::string vconvPath() {
  return stagedProgramFolder() + programFileName("vconv");
}

/// The stand-in encoder: a program that notes its process id in the file `pid` of its working
/// folder, then prints an encoder's progress line every 50 ms until it is ended.
std::string standInEncoderPath();

/// Waits for `condition`, looking every 20 ms; false when `limit` passes first.
template <typename Condition>
bool awaitCondition(Condition condition,
                    std::chrono::milliseconds limit = std::chrono::seconds(60)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

/// A fresh, empty folder that is removed when the object goes out of scope.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  /// The UTF-8 path of `name` in the folder, with '/' between the levels as the program joins a
  /// folder and a name.
  std::string file(const std::string& name) const { return utf8FromPath(path_) + "/" + name; }

 private:
  std::filesystem::path path_;
};

/// Runs a program with these arguments (no shell) and returns its exit status; its output goes
/// to `outputFile` when given, else is discarded.
int runProgram(const std::vector<std::string>& argv, const std::string& outputFile = {});

/// Runs a program and returns what it printed on stdout (stderr discarded); `status` receives
/// the exit status.
std::string captureProgram(const std::vector<std::string>& argv, int* status = nullptr);

/// What a program printed and how it ended.
struct ProgramOutput {
  int status = 0;
  std::string out;
  std::string err;
};

/// Runs a program (no shell, stdin empty) and returns its exit status, stdout and stderr.
ProgramOutput runAndCapture(const std::vector<std::string>& argv);

/// Makes a short test clip with ffmpeg's lavfi sources. `encoderArgs` are the output options
/// (codecs, container) and `withAudio`/`withVideo` choose the streams. Fails the test on error.
void makeClip(const std::string& path, const std::vector<std::string>& encoderArgs,
              double seconds = 2.0, bool withVideo = true, bool withAudio = true,
              const std::string& size = "160x120");

/// Pictures per second of a counting clip.
inline constexpr int kCountingRate = 10;

/// Makes a clip of at most five seconds, with a tone, whose pictures tell their time: picture n,
/// shown at n / kCountingRate seconds, is a grey of brightness 16 + 4n, encoded without loss.
/// Fails the test on error.
void makeCountingClip(const std::string& path, double seconds);

/// The time of the counting clip's picture that a pixel of it (0xffRRGGBB) belongs to.
double countedTime(uint32_t pixel);

/// The pixel at the centre of a picture file, as 0xffRRGGBB, read with the encoder; 0 when it
/// cannot be read.
uint32_t centrePixelOf(const std::string& picture);

/// Sets (or, with nothing, unsets) an environment variable for the life of the object.
class ScopedEnvironment {
 public:
  ScopedEnvironment(std::string name, const std::optional<std::string>& value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};
