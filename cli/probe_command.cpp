// The verb "probe": runs the media probe on each file and prints the ten texts it read.

#include <algorithm>
#include <cstdio>
#include <expected>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "conversion/probes_side_by_side.h"
#include "model/problem.h"
#include "platform/queue_dispatcher.h"
#include "platform/system_files.h"
#include "platform/system_processes.h"
#include "shell/program_paths.h"

namespace {

constexpr int kFileError = 1;

/// One text of the probe result: its JSON key, its readable label and where it lives.
struct ProbeField {
  const char* key;
  const char* label;
  std::string ProbeResult::*text;
};

constexpr ProbeField kProbeFields[] = {
    {"duration", "Duration", &ProbeResult::duration},
    {"total_rate", "Total rate (kb/s)", &ProbeResult::totalRate},
    {"video_rate", "Video rate (kb/s)", &ProbeResult::videoRate},
    {"audio_rate", "Audio rate (kb/s)", &ProbeResult::audioRate},
    {"frame_size", "Frame size", &ProbeResult::frameSize},
    {"video_codec", "Video codec", &ProbeResult::videoCodec},
    {"frame_rate", "Frame rate", &ProbeResult::frameRate},
    {"audio_codec", "Audio codec", &ProbeResult::audioCodec},
    {"sample_rate", "Sample rate", &ProbeResult::sampleRate},
    {"channel_layout", "Channels", &ProbeResult::channelLayout},
};

struct ProbeOptions {
  bool json = false;
  std::vector<std::string> files;
};

/// Checks that a file can be probed at all, before the encoder runs, so a failure names the
/// real cause; fails unless it can be opened for reading.
std::expected<void, Problem> checkReadable(Files& files, const std::string& file) {
  const auto refuse = [](std::string why) { return std::unexpected(Problem{"", std::move(why)}); };
  const std::expected<FileStatus, Problem> status = files.stat(file);
  if (!status) return refuse(status.error().why);
  if (status->kind == FileKind::Folder) return refuse("is a folder, not a media file");
  // Pipes and devices could keep the encoder waiting for data forever.
  if (status->kind != FileKind::File) return refuse("is not a regular file");
  if (!status->readable) return refuse("Permission denied");
  if (status->size == 0) return refuse("is empty");
  return {};
}

bool isInteger(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

/// One line per text, the texts in one column: the blank some texts start with (" 25 fps")
/// is left out here, while the JSON passes every text on as probed.
void printReadable(const std::string& file, const ProbeResult& result) {
  std::printf("%s\n", file.c_str());
  for (const ProbeField& field : kProbeFields) {
    const std::string& text = result.*field.text;
    std::printf("  %-18s %s\n", (std::string(field.label) + ":").c_str(),
                text.c_str() + std::min(text.find_first_not_of(' '), text.size()));
  }
}

void printJson(const std::string& file, const ProbeResult& result) {
  nlohmann::ordered_json object;
  object["file"] = file;
  for (const ProbeField& field : kProbeFields) object[field.key] = result.*field.text;
  // File names need not be valid UTF-8; such bytes are replaced rather than ending the run.
  std::printf("%s\n",
              object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

/// Prints what was read of `file`, and on stderr why it could not be probed.
bool printProbed(const ProbeOptions& options, const std::string& file,
                 const std::expected<void, Problem>& probed, const ProbeResult& result) {
  if (!probed) {
    std::fflush(stdout);
    std::fprintf(stderr, "vconv probe: %s: %s\n", file.c_str(),
                 problemText(probed.error()).c_str());
  }
  if (options.json) {
    printJson(file, result);
  } else {
    printReadable(file, result);
  }
  return probed.has_value();
}

/// Probes the files side by side, one per processor core, and prints them in the order given.
int runProbe(const ProbeOptions& options, const char* argv0) {
  const ProgramPaths paths = currentProgramPaths(argv0);
  QueueDispatcher ui;
  SystemProcesses processes(ui);
  SystemFiles disk;
  const std::vector<std::string>& files = options.files;
  std::vector<std::expected<void, Problem>> probed(files.size());
  std::vector<ProbeResult> results(files.size());
  int status = 0;

  ProbeSteps steps;
  steps.request = [&](size_t file) -> std::optional<ProbeRequest> {
    probed[file] = checkReadable(disk, files[file]);
    if (!probed[file]) return std::nullopt;
    return ProbeRequest{paths.folder + "register.dat", files[file], paths.folder};
  };
  steps.ended = [&](size_t file, const MediaProbe& probe) {
    results[file] = probe.result();
    if (const std::optional<Problem>& failed = probe.startProblem()) {
      probed[file] = std::unexpected(Problem{"cannot run the encoder", problemText(*failed)});
    } else if (!isInteger(results[file].totalRate)) {
      probed[file] = std::unexpected(Problem{"", "the encoder found no media it can read"});
    }
    return true;
  };
  steps.take = [&](size_t file) {
    if (!printProbed(options, files[file], probed[file], results[file])) status = kFileError;
    return true;
  };
  steps.stopped = [] { return false; };
  probeSideBySide(processes, ui, files.size(), probesPerCore(), steps);
  std::fflush(stdout);
  return status;
}

}  // namespace

void addProbeCommand(CLI::App& app, CommandContext& context) {
  auto options = std::make_shared<ProbeOptions>();
  CLI::App* probe = app.add_subcommand(
      "probe",
      "Probe media files with the encoder and print what it reports (use -- before "
      "names that start with '-')");
  probe->add_flag("--json", options->json, "One JSON object per file per line");
  probe->add_option("files", options->files, "Media files to probe")->required();
  probe->callback(
      [options, &context] { context.exitStatus = runProbe(*options, context.argv0.c_str()); });
}
