#include "conversion/intputrec.h"

#include <array>
#include <string_view>

#include "conversion/path_quote.h"
#include "platform/path_text.h"

namespace {

/// The option fields between the input and the output, in command-line order. The text form
/// puts one blank between the frame size and the sample rate; the argv form needs none.
constexpr std::array kLeadingOptions{
    &intputrec::videoopt, &intputrec::audioopt,  &intputrec::channelopt, &intputrec::aspectopt,
    &intputrec::startopt, &intputrec::lengthopt, &intputrec::sizeopt};
constexpr std::array kTrailingOptions{&intputrec::rateopt, &intputrec::formatopt};

/// Whether the encoder would take `path` for something other than a file when it stands as an
/// argument of its own: an option ("-name") or a protocol ("name:rest").
bool looksLikeOptionOrProtocol(std::string_view path) {
  if (path.starts_with('-')) return true;
  const size_t scheme =
      path.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.");
  return scheme != 0 && scheme != std::string_view::npos && path[scheme] == ':';
}

/// The path as the encoder must see it to open exactly that file: a relative path that would
/// read as an option or a protocol gets "./" in front; every other path is passed unchanged.
std::string encoderPathArgument(const std::string& path) {
  if (!isRootedPath(path) && looksLikeOptionOrProtocol(path)) {
    return "./" + path;
  }
  return path;
}

/// Appends the blank-separated words of `options`; runs of blanks give no empty arguments.
void appendWords(std::vector<std::string>& argv, std::string_view options) {
  while (!options.empty()) {
    const size_t start = options.find_first_not_of(' ');
    if (start == std::string_view::npos) return;
    options.remove_prefix(start);
    const size_t end = options.find(' ');
    argv.emplace_back(options.substr(0, end));
    if (end == std::string_view::npos) return;
    options.remove_prefix(end);
  }
}

}  // namespace

std::string commandLineText(const intputrec& record) {
  std::string text = quotePath(record.exefile) + " -y " + " -i " + quotePath(record.infile);
  for (auto field : kLeadingOptions) text += record.*field;
  text += " ";
  for (auto field : kTrailingOptions) text += record.*field;
  text += " -sn ";
  text += quotePath(record.outfile);
  return text;
}

std::vector<std::string> commandArgv(const intputrec& record) {
  std::vector<std::string> argv{record.exefile, "-y", "-i", encoderPathArgument(record.infile)};
  for (auto field : kLeadingOptions) appendWords(argv, record.*field);
  for (auto field : kTrailingOptions) appendWords(argv, record.*field);
  argv.emplace_back("-sn");
  argv.push_back(encoderPathArgument(record.outfile));
  return argv;
}
