#pragma once

#include <string>
#include <string_view>

/// The folder chooser `Tfm_dir`: a modal dialog with a folder tree, "Ok" and "Cancel". The view
/// shows it while `visible` and forwards the buttons; the model decides.
///
/// Its result is the folder chosen in this use (without a trailing '/'), or empty when the use
/// ended with "Cancel", Escape or the title bar's close: the caller acts only on a non-empty
/// result, so a chooser left without "Ok" adds nothing and changes no folder.
class Tfm_dir {
 public:
  static constexpr std::string_view kDesignCaption = "Output Directory";

  std::string caption{kDesignCaption};
  std::string result;
  bool visible = false;

  /// Sets the caption and shows the chooser.
  void show(std::string_view newCaption);
  /// "Ok" with the file-system path of the selected node (empty for none or a virtual folder):
  /// the result becomes that path; the chooser closes only when it is not empty.
  void btn_okClick(std::string_view selectedPath);
  /// "Cancel": the result becomes empty and the chooser closes.
  void btn_cancelClick();
  /// Closing by the title bar or with Escape: the chooser closes with an empty result, as
  /// "Cancel" does.
  void closeByTitleBar();
};
