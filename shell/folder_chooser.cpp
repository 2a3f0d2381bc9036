/*
 * Ok keeps the selected path without trailing separators and closes only when that is non-empty;
 * Cancel and the title-bar close empty the result and close.
 */
#include "shell/folder_chooser.h"

#include "platform/path_text.h"

void Tfm_dir::show(std::string_view newCaption) {
  caption = newCaption;
  visible = true;
}

void Tfm_dir::btn_okClick(std::string_view selectedPath) {
  result = withoutTrailingSeparators(selectedPath);
  if (!result.empty()) visible = false;
}

void Tfm_dir::btn_cancelClick() {
  result.clear();
  visible = false;
}

void Tfm_dir::closeByTitleBar() {
  btn_cancelClick();
}
