#pragma once

#include <CLI/CLI.hpp>

/// Each verb of vconv adds its subcommand to `app`; when the verb runs, its callback stores the
/// process exit status in `exitStatus` (0 success, 1 a job or file failed, 2 usage error).
using AddCommand = void (*)(CLI::App& app, int& exitStatus);

/// "profiles" lists the catalogue; "profile N" shows one profile's record and quality lists.
void addProfilesCommand(CLI::App& app, int& exitStatus);

/// "probe [--json] FILE..." probes each file with the encoder and prints the texts it read.
void addProbeCommand(CLI::App& app, int& exitStatus);

/// "convert [options] FILE..." converts files through the same intake, profile selection and
/// batch driver as the window.
void addConvertCommand(CLI::App& app, int& exitStatus);
