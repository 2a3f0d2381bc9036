#include "shell/folder_chooser.h"

void Tfm_dir::show(std::string_view newCaption) {
  caption = newCaption;
  visible = true;
}

void Tfm_dir::btn_okClick(std::string_view selectedPath) {
  result = withoutTrailingSeparator(selectedPath);
  if (!result.empty()) visible = false;
}

void Tfm_dir::btn_cancelClick() {
  result.clear();
  visible = false;
}

void Tfm_dir::closeByTitleBar() {
  btn_cancelClick();
}

std::string withoutTrailingSeparator(std::string_view path) {
  while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
  return std::string(path);
}
