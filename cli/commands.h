#pragma once

#include <CLI/CLI.hpp>
#include <string>

/// What every verb of vconv gets: how the program was started, and where its exit status goes.
struct CommandContext {
  std::string argv0;   ///< the name the program was started under: it names the edition
  int exitStatus = 0;  ///< 0 success, 1 a job or file failed, 2 usage error
};

/// Each verb of vconv adds its subcommand to `app`; when the verb runs, its callback stores the
/// process exit status in `context.exitStatus`.
using AddCommand = void (*)(CLI::App& app, CommandContext& context);

/// "profiles" lists the catalogue; "profile N" shows one profile's record and quality lists.
void addProfilesCommand(CLI::App& app, CommandContext& context);

/// "probe [--json] FILE..." probes each file with the encoder and prints the texts it read.
void addProbeCommand(CLI::App& app, CommandContext& context);

/// "convert [options] FILE..." converts files with a conversion session of its own: the same
/// intake, profile selection and batch as the window's, without the window.
void addConvertCommand(CLI::App& app, CommandContext& context);

/// "plan [options of convert] FILE..." prints one POSIX shell command line per job, with
/// absolute paths, and reserves each job's output name as a run does; it converts nothing.
void addPlanCommand(CLI::App& app, CommandContext& context);
