#pragma once

#include <string>
#include <string_view>

#include "platform/shell.h"
#include "shell/layout_file.h"
#include "shell/product_info.h"
#include "shell/program_paths.h"

/// The commands that open a page in the user's browser.
enum class WebCommand {
  Help,                ///< "Help" of the help menu: the product record's support link
  FeedbackAndSupport,  ///< "Feedback and Support": layout section "Support", key "web"
  About,               ///< "About " + program base name: layout section "About", key "web"
  Website,             ///< image button `bt_web`: layout section "website", key "web"
};

/// The help page shipped in the program folder, used while the product has no web site.
inline constexpr const char* kHelpPage = "help/index.html";

/// An address as the shell opens it. An address with a scheme ("https://…", "file://…",
/// "mailto:…") is kept; any other text names a file below the program folder and becomes a
/// file:// address with its path percent-encoded (a "#fragment" is kept as it stands).
std::string resolveWebAddress(std::string_view address, std::string_view programFolder);

/// The address `command` opens: from the layout file (its default when the key is absent) or
/// from the product record; empty when there is none.
std::string webAddressFor(WebCommand command, const LayoutFile& layout, const ProductInfo& product,
                          const ProgramPaths& paths);

/// Opens the page of `command` through `shell`; an empty address opens nothing. When no
/// program opens it, one box of `prompter` names the address and says why.
void openWebPage(WebCommand command, const LayoutFile& layout, const ProductInfo& product,
                 const ProgramPaths& paths, Shell& shell, Prompter& prompter);
