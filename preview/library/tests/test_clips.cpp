/*
 * Makes each test clip on its first request, in one temporary folder kept for the whole test
 * program, and returns the remembered path afterwards. clipPath holds a lock while it names the
 * file and calls make, which runs the encoder on generated sources, uses the clip helpers, or
 * writes the bytes itself.
 */
#include "preview/library/tests/test_clips.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <vector>

#include "tests/support/test_env.h"

namespace {

const std::vector<std::string> kH264 = {"-c:v",      "libx264",  "-preset",
                                        "ultrafast", "-pix_fmt", "yuv420p"};

std::vector<std::string> joined(std::vector<std::string> first,
                                const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

void encode(const std::vector<std::string>& arguments, const std::string& path) {
  // A quiet encoder run that reads no keyboard input and overwrites an existing output; the output
  // path goes last.
  std::vector<std::string> argv{VC_FFMPEG, "-nostdin", "-y", "-loglevel", "error"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  argv.push_back(path);
  // On failure ASSERT_EQ returns only from this function, and the test records the failure.
  ASSERT_EQ(runProgram(argv), 0) << "could not make " << path;
}

void writeRandomBytes(const std::string& path) {
  // The fixed seed gives the same 64 KiB on every run; each byte is the low eight bits of one
  // draw.
  std::mt19937 random(20240601);
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < 64 * 1024; ++i) out.put(static_cast<char>(random() & 0xff));
}

void writeFirstThird(const std::string& source, const std::string& path) {
  const auto size = std::filesystem::file_size(source);
  std::ifstream in(source, std::ios::binary);
  // A third of the size, rounded down: a 90000-byte source gives 30000 bytes. Writing gcount keeps
  // a short read from adding unread bytes.
  std::vector<char> bytes(size / 3);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  std::ofstream(path, std::ios::binary).write(bytes.data(), in.gcount());
}

void make(Clip clip, const std::string& path) {
  const double seconds = clipSeconds(clip);
  switch (clip) {
    case Clip::h264AacMp4:
      return makeClip(path, joined(kH264, {"-c:a", "aac"}), seconds);
    case Clip::mpeg4Mp3Avi:
      return makeClip(path, {"-c:v", "mpeg4", "-c:a", "libmp3lame"}, seconds);
    case Clip::videoOnly:
      return makeClip(path, kH264, seconds, true, false);
    case Clip::audioOnly:
      return makeClip(path, {"-c:a", "aac"}, seconds, false, true);
    case Clip::redThenBlue:
      // Two 3 s colour sources joined make 6 s of picture, and -g 50 at 25 frames a second puts a
      // key frame every 2 s.
      return encode(joined({"-f", "lavfi", "-i",
                            "color=c=red:s=160x120:r=25:d=3[red];"
                            "color=c=blue:s=160x120:r=25:d=3[blue];"
                            "[red][blue]concat=n=2:v=1:a=0",
                            "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:d=6", "-g",
                            "50", "-c:a", "aac"},
                           kH264),
                    path);
    case Clip::wideRedPixels:
      return encode(
          joined({"-f", "lavfi", "-i", "color=c=red:s=160x120:r=25:d=1", "-vf", "setsar=2"}, kH264),
          path);
    case Clip::lateSound:
      // -itsoffset 1 shifts the tone by a second, so it runs from 1 s to 2.5 s, the end of the 1 s
      // + 1.5 s picture.
      return encode(joined({"-f", "lavfi", "-i",
                            "color=c=red:s=160x120:r=25:d=1[red];"
                            "color=c=blue:s=160x120:r=25:d=1.5[blue];"
                            "[red][blue]concat=n=2:v=1:a=0",
                            "-itsoffset", "1", "-f", "lavfi", "-i",
                            "sine=frequency=440:sample_rate=44100:d=1.5", "-c:a", "aac"},
                           kH264),
                    path);
    case Clip::counting:
      return makeCountingClip(path, seconds);
    case Clip::randomBytes:
      return writeRandomBytes(path);
    case Clip::truncatedMp4:
      return writeFirstThird(clipPath(Clip::h264AacMp4), path);
  }
}

}  // namespace

std::string clipPath(Clip clip) {
  static TempFolder folder;
  static std::map<Clip, std::string> made;
  // The mutex is recursive because truncatedMp4 calls clipPath from inside make while this lock is
  // held.
  static std::recursive_mutex mutex;
  const std::scoped_lock lock(mutex);
  if (const auto found = made.find(clip); found != made.end()) return found->second;
  // The name comes from the enum's number: Clip::mpeg4Mp3Avi is 1 and gives clip1.avi, and every
  // other clip gets .mp4.
  const std::string path = folder.file("clip" + std::to_string(static_cast<int>(clip)) +
                                       (clip == Clip::mpeg4Mp3Avi ? ".avi" : ".mp4"));
  make(clip, path);
  made.emplace(clip, path);
  return path;
}

double clipSeconds(Clip clip) {
  switch (clip) {
    case Clip::redThenBlue:
      return 6.0;
    case Clip::wideRedPixels:
      return 1.0;
    case Clip::counting:
      return 5.0;
    default:
      // Seven of the ten clips take 2.5 s; randomBytes and truncatedMp4 never use the value.
      return 2.5;
  }
}
