#include "shell/web_links.h"

#include <algorithm>
#include <array>

#include "platform/path_text.h"

namespace {

/// Layout section of each page that comes from the layout file, with the page opened when the
/// file lacks it.
struct LayoutPage {
  WebCommand command;
  std::string_view section;
  std::string_view defaultAddress;
};

constexpr std::array kLayoutPages{
    LayoutPage{WebCommand::FeedbackAndSupport, "Support", "help/index.html#support"},
    LayoutPage{WebCommand::About, "About", "help/index.html#about"},
    LayoutPage{WebCommand::Website, "website", "help/index.html"},
};

// A scheme is two or more letters, digits, '+', '-' or '.' before the first colon: "mailto:help@x"
// has one, while "help/a:b.html" has none because of the '/'.
bool hasScheme(std::string_view address) {
  const std::size_t colon = address.find(':');
  if (colon == std::string_view::npos || colon < 2) return false;  // "C:" is a drive, not a scheme
  return std::all_of(address.begin(), address.begin() + static_cast<std::ptrdiff_t>(colon),
                     [](char c) {
                       return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                              (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
                     });
}

// Keeps letters, digits, "-._~" and '/'; every other byte, including each byte of a multi-byte
// UTF-8 character, becomes '%' and two upper-case hex digits: ' ' gives "%20" and '%' gives "%25".
std::string percentEncodePath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') ||
                       std::string_view("-._~/").find(c) != std::string_view::npos;
    if (plain) {
      encoded += c;
      continue;
    }
    encoded += '%';
    encoded += kHex[byte >> 4];
    encoded += kHex[byte & 0x0F];
  }
  return encoded;
}

}  // namespace

std::string resolveWebAddress(std::string_view address, std::string_view programFolder) {
  if (address.empty() || hasScheme(address)) return std::string(address);
  // Only the part before the first '#' is encoded; the fragment is appended as it stands.
  const std::size_t hash = address.find('#');
  const std::string_view file = address.substr(0, hash);
  const std::string_view fragment =
      hash == std::string_view::npos ? std::string_view{} : address.substr(hash);
  std::string path =
      isRootedPath(file) ? std::string(file) : std::string(programFolder) + std::string(file);
  // A file address separates with '/' and starts its path with one; a drive ("C:" on Windows)
  // follows that '/' with its colon kept: "file:///C:/x/help/index.html".
  std::replace_if(path.begin(), path.end(), isPathSeparator, '/');
  const std::string root = utf8FromPath(pathFromUtf8(path).root_name());
  const bool drive = root.size() == 2 && root[1] == ':';
  const std::string_view rest = std::string_view(path).substr(drive ? root.size() : 0);
  return "file://" + (drive ? "/" + root : std::string()) + percentEncodePath(rest) +
         std::string(fragment);
}

std::string webAddressFor(WebCommand command, const LayoutFile& layout, const ProductInfo& product,
                          const ProgramPaths& paths) {
  if (command == WebCommand::Help) return resolveWebAddress(product.supportLink, paths.folder);
  // kLayoutPages holds every command except Help, which returned above, so this lookup finds an
  // entry.
  const auto page = std::ranges::find(kLayoutPages, command, &LayoutPage::command);
  // The default applies only when the key is absent; "web=" yields an empty address.
  const std::string address = layout.readString(page->section, "web", page->defaultAddress);
  return resolveWebAddress(address, paths.folder);
}

void openWebPage(WebCommand command, const LayoutFile& layout, const ProductInfo& product,
                 const ProgramPaths& paths, Shell& shell, Prompter& prompter) {
  const std::string address = webAddressFor(command, layout, product, paths);
  if (!address.empty()) shell.openUrl(address, reportOpenFailure(prompter, address));
}
