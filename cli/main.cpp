#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "platform/program_arguments.h"

namespace {

/// Every verb of vconv, in the order `--help` lists them.
const std::vector<AddCommand> kCommands = {
    addProfilesCommand,
    addProbeCommand,
    addConvertCommand,
    addPlanCommand,
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"vconv: the video converter's command-line companion"};
  app.require_subcommand(1);
  const std::vector<std::string> arguments = programArguments(argc, argv);
  CommandContext context{arguments.empty() ? "vconv" : arguments.front()};
  for (AddCommand add : kCommands) add(app, context);
  try {
    // CLI11 takes the arguments after the program's name, last first.
    std::vector<std::string> rest(arguments.rbegin(), arguments.rend());
    if (!rest.empty()) rest.pop_back();
    app.parse(rest);
  } catch (const CLI::ParseError& error) {
    const int status = app.exit(error);
    return status == 0 ? 0 : 2;
  }
  return context.exitStatus;
}
