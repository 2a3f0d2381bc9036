/*
 * Lists the open-dialog filters once and checks an extension against the first filter's pattern
 * list.
 */
#include "conversion/media_extensions.h"

#include <string>

#include "model/text.h"

const std::vector<FileFilter>& openDialogFilters() {
  static const std::vector<FileFilter> filters{
      {"All Support Format",
       "*.avi;*.mpg;*.mpeg;*.wmv;*.asf;*.asx;*.mov;*.dat;*.qt;*.vob;*.3gp;*.3g2;*.mp4;*.m4v;*.rm;"
       "*.rmvb;*.ram;*.mkv;*.flv;*.mjpg;*.mjpeg;*.ts;*.m2ts;*.h264;*.xwmv;*.yuv;"},
      {"WMV Format(*.wmv;*.asf;*.asx;)", "*.wmv;*.asf;*.asx;"},
      {"MPEG Format(*.mpg;*.mpeg;)", "*.mpg;*.mpeg;"},
      {"AVI Format(*.avi;)", "*.avi;"},
      {"Quick Time Format(*.qt;*.mov;)", "*.qt;*.mov;"},
      {"VCD Format(*.dat;)", "*.dat;"},
      {"MP4 Format(*.mp4;*.m4v;*.m4a)", "*.mp4;*.m4v;*m4a;"},
      {"DVD Format(*.vob)", "*.vob;"},
      {"3GP Format(*.3gp)", "*.3gp;"},
      {"RM Format(*.rm;*.rmvb;*.ram;)", "*.rm;*.rmvb;*.ram;"},
      {"FLV Format(*.flv;)", "*.flv;"},
      {"All File(*.*)", "*.*;"},
  };
  return filters;
}

bool isMediaExtension(std::string_view extension) {
  // A bare dot, or an extension that does not start with one, never matches.
  if (extension.size() < 2 || extension.front() != '.') return false;
  // Wrapping the extension as "*.ext;" stops partial matches: ".peg" gives "*.peg;", which is
  // absent from "*.mpeg;", and ".mp" gives "*.mp;".
  std::string pattern = "*";
  pattern += lowerAscii(extension);
  pattern += ';';
  // Only the "All Support Format" list counts, and the lowered extension makes the match ignore
  // ASCII case.
  return openDialogFilters().front().second.find(pattern) != std::string::npos;
}
