/*
 * Awkward names for Windows, without the double quotes and line breaks that Windows refuses.
 */
#include "tests/support/awkward_names.h"

std::vector<std::string> awkwardNames() {
  return {"with blank", "single 'quotes' and `ticks`", "dollar $HOME %PATH% ^caret & amp",
          "\u00fcn\u00efc\u00f6de \u65e5\u672c", "-leading dash"};
}
