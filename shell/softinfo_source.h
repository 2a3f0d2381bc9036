#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/product_info.h"

/// The readable source of "softinfo.dat": one record per block of "key=value" lines, blocks
/// separated by blank lines, lines starting with '#' ignored. Keys are those of kProductFields
/// ("name", "link", "web", "support"); "name" and "link" are required.
struct SoftinfoSource {
  std::vector<ProductRecord> records;
  std::string error;  ///< "line N: what is wrong"; empty when the whole text was read
};

/// Parses the source text; on the first fault, `error` says where and `records` is empty.
SoftinfoSource parseSoftinfoSource(std::string_view text);
