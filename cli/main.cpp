#include <CLI/CLI.hpp>

#include <cstdio>

int main(int argc, char** argv) {
  CLI::App app{"vconv: the video converter's command-line companion"};
  app.require_subcommand(1);
  CLI11_PARSE(app, argc, argv);
  return 0;
}
