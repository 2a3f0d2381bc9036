#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/dispatcher.h"
#include "tests/support/fake_files.h"
#include "tests/support/fake_processes.h"

/// What the fake encoder knows of a clip: the streams its probe prints.
struct FakeClip {
  std::string duration = "00:00:01.00";  ///< as the probe prints it
  double seconds = 1.0;
  std::string video =
      "mpeg4 (Simple Profile) (mp4v / 0x7634706D), yuv420p, 160x120 [SAR 1:1 "
      "DAR 4:3], 200 kb/s, 25 fps, 25 tbr, 12800 tbn";
  std::string audio = "aac (LC) (mp4a / 0x6134706D), 44100 Hz, stereo, fltp, 128 kb/s";
  int totalRate = 331;  ///< kb/s on the "bitrate:" line
};

/// Stands in for the encoder "register.dat" over FakeProcesses and FakeFiles: what it prints
/// and how it ends is delivered through the dispatcher, as a child's reader would deliver it.
/// `-i FILE` alone prints the clip's stream information (or why the file is no clip) and ends
/// 1; a conversion prints a progress line, writes its output into the files and ends 0. A
/// halted child answers once it continues; a terminated one ends with 128 + SIGKILL. Every
/// argv it was started with is in `processes.started`.
class FakeEncoder {
 public:
  FakeEncoder(Dispatcher& ui, FakeProcesses& processes, FakeFiles& files) : ui_(ui), files_(files) {
    processes.onStart = [this](const std::shared_ptr<FakeChild>& child) { started(child); };
  }

  /// A clip at `path` in the files, of `bytes` bytes, that the probe describes as `clip`.
  void addClip(const std::string& path, const FakeClip& clip = {}, uint64_t bytes = 4096) {
    files_.addFile(path, bytes);
    clips_[path] = clip;
  }

  /// Whether any child is started and has not ended yet.
  bool busy() const {
    return std::any_of(running_.begin(), running_.end(), [](const std::weak_ptr<FakeChild>& c) {
      const auto child = c.lock();
      return child && !child->ended && !child->destroyed;
    });
  }

 private:
  static constexpr int kKilled = 128 + 9;

  void started(const std::shared_ptr<FakeChild>& child) {
    std::weak_ptr<FakeChild> weak = child;
    child->onControl = [this, weak] { answerLater(weak); };
    running_.push_back(weak);
    answerLater(weak);
  }

  void answerLater(const std::weak_ptr<FakeChild>& weak) {
    ui_.post([this, weak] {
      const auto child = weak.lock();
      if (child) answer(*child);
    });
  }

  void answer(FakeChild& child) {
    if (child.ended || child.destroyed) return;
    if (child.terminates > 0) return child.end(kKilled);
    if (child.suspends > child.resumes) return;  // halted: continuing it answers again
    const std::vector<std::string>& argv = child.options.argv;
    const auto input = std::find(argv.begin(), argv.end(), "-i");
    if (input == argv.end() || input + 1 == argv.end()) return child.end(1);
    const std::string& source = *(input + 1);
    const auto clip = clips_.find(source);
    if (!files_.exists(source)) {
      child.output(source + ": No such file or directory\n");
      return child.end(1);
    }
    if (clip == clips_.end()) {
      child.output(source + ": Invalid data found when processing input\n");
      return child.end(1);
    }
    if (input + 2 == argv.end()) {
      child.output(probeText(source, clip->second));
      return child.end(1);
    }
    convert(child, clip->second, argv.back());
  }

  static std::string probeText(const std::string& source, const FakeClip& clip) {
    return "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from '" + source +
           "':\n"
           "  Metadata:\n"
           "    major_brand     : isom\n"
           "  Duration: " +
           clip.duration + ", start: 0.000000, bitrate: " + std::to_string(clip.totalRate) +
           " kb/s\n"
           "  Stream #0:0[0x1](und): Video: " +
           clip.video +
           " (default)\n"
           "  Stream #0:1[0x2](und): Audio: " +
           clip.audio +
           " (default)\n"
           "At least one output file must be specified\n";
  }

  /// A conversion, or a still image at "-ss": nothing is written for a time past the clip's end.
  void convert(FakeChild& child, const FakeClip& clip, const std::string& output) {
    const std::vector<std::string>& argv = child.options.argv;
    const auto start = std::find(argv.begin(), argv.end(), "-ss");
    if (start != argv.end() && start + 1 != argv.end() && std::stod(*(start + 1)) > clip.seconds) {
      child.output("Output file is empty, nothing was encoded\n");
      return child.end(0);
    }
    child.output("frame=   25 fps=0.0 q=-0.0 Lsize=      40kB time=" + clip.duration +
                 " bitrate= 327.7kbits/s speed=20.1x\n");
    if (!files_.exists(output) && !files_.createExclusive(output).value_or(false)) {
      child.output(output + ": No such file or directory\n");
      return child.end(1);
    }
    files_.resize(output, 40960);
    child.end(0);
  }

  Dispatcher& ui_;
  FakeFiles& files_;
  std::map<std::string, FakeClip> clips_;
  std::vector<std::weak_ptr<FakeChild>> running_;
};
