#include <cstdio>
#include <vector>

#include "cli/commands.h"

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
  CommandContext context{argc > 0 ? argv[0] : "vconv"};
  for (AddCommand add : kCommands) add(app, context);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int status = app.exit(error);
    return status == 0 ? 0 : 2;
  }
  return context.exitStatus;
}
