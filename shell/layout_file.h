#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ui_model.h"
#include "platform/ini_file.h"
#include "platform/prompter.h"
#include "shell/program_paths.h"

/// Name of the layout file in the program folder.
inline constexpr const char* kLayoutFileName = "Skin.ini";
/// Shown when the layout file is missing; the window then keeps its designed look.
inline constexpr const char* kLayoutMissingMessage =
    "The program file cannot be found, please install again.";
/// Follows the layout file's path when some of its values could not be used; the keys follow.
inline constexpr const char* kLayoutReplacedMessage =
    ": these values are missing, are not numbers or would put a control off the window, so the "
    "window keeps its designed values for them:";
/// Folder of the image button bitmaps, below the program folder.
inline constexpr const char* kButtonImageFolder = "images/";

/// One integer of the layout file with the value used when the key (or the file) is absent.
struct LayoutKey {
  std::string_view section;
  std::string_view key;
  int defaultValue;
};

/// Horizontal distance of the nested profile panels from the first video panel.
inline constexpr LayoutKey kLeftMoveIntKey{"Leftmoveint", "Leftmoveint", 6};
/// Full-scale widths of the three position fills: preview, conversion, trim window.
inline constexpr LayoutKey kPlayFillKey{"Play", "pos", 263};
inline constexpr LayoutKey kConvertFillKey{"convert", "pos", 263};
inline constexpr LayoutKey kCutPlayFillKey{"CutPlay", "pos", 263};

/// Screen offset of a pop-up menu from the main window's top-left corner.
struct PopupOffset {
  int left = 0;
  int top = 0;
  bool operator==(const PopupOffset&) const = default;
};

/// The layout file "Skin.ini", opened once at start-up and only ever read. When the file did not
/// exist at opening, every read gives its default.
class LayoutFile {
 public:
  /// Opens program folder + "Skin.ini" if it exists.
  explicit LayoutFile(const ProgramPaths& paths);

  /// Whether the file existed when it was opened.
  bool isOpen() const { return ini_.has_value(); }
  /// Full path of the layout file.
  const std::string& path() const { return path_; }

  int readInteger(std::string_view section, std::string_view key, int defaultValue) const;
  bool readBool(std::string_view section, std::string_view key, bool defaultValue) const;
  std::string readString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  /// The integer of `key`, nothing when the file or the key is missing or the value is not a
  /// whole decimal number.
  std::optional<int> findInteger(std::string_view section, std::string_view key) const;
  /// The boolean of `key` (an integer, true when not 0), nothing as for findInteger.
  std::optional<bool> findBool(std::string_view section, std::string_view key) const;
  int integer(const LayoutKey& key) const {
    return readInteger(key.section, key.key, key.defaultValue);
  }

  /// Offset of the pop-up menu whose section is `menuSection` ("help", "file", "Tools",
  /// "Edit", "actions"): keys "left" (default 6) and "top" (default 64).
  PopupOffset popupOffset(std::string_view menuSection) const;

 private:
  std::string path_;
  std::optional<IniSnapshot> ini_;
};

/// What applying the layout decided beyond the element models.
struct AppliedLayout {
  bool applied = false;  ///< false when the layout file was missing
  int leftMoveInt = kLeftMoveIntKey.defaultValue;
  std::string firstColumnCaption;  ///< new caption of the job list's first column, if any
  bool jobListCheckBoxes = false;  ///< whether the job list shows check boxes
};

/// Places and dresses the ordinary controls of the main window in `ui` from the layout file:
/// the sixteen image buttons (bounds, visibility, normal / mouse-over / disabled bitmaps), the
/// six combo boxes, `ed_output`, `Panel1`, `pl_main`, the nineteen profile panels, `pl_play`,
/// `lv`, the hint element and the title panel `pl_appname` with its image `img_name`.
///
/// Controls are added to `ui` when absent. What the file does not set (combo box heights,
/// panel sizes) keeps its designed value (designed_layout.h, else what `ui` holds). So does
/// every value the file lacks or gives as no number (a size below 1 counts as none), and every
/// rectangle that would leave the window: a damaged file never takes a control off the window.
/// The keys whose values were not used are named, with the file, in one warning.
/// The skin element "hint" is only touched when present.
///
/// A missing layout file shows kLayoutMissingMessage as information and changes nothing.
/// Button bitmaps that do not exist are reported together in one error box naming each file;
/// those pictures keep their designed bitmap and the rest of the layout is applied.
AppliedLayout applyLayout(const LayoutFile& layout, const ProgramPaths& paths, UiModel& ui,
                          Prompter& prompter);

/// One error text naming the bitmap files that are missing (the first few, then a count).
std::string missingBitmapsMessage(const std::vector<std::string>& missing);
