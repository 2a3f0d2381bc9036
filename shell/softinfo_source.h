#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "model/problem.h"
#include "shell/product_info.h"

/// The readable source of "softinfo.dat": one record per block of "key=value" lines, blocks
/// separated by blank lines, lines starting with '#' ignored. Keys are those of kProductFields
/// ("name", "link", "web", "support"); "name" and "link" are required.
///
/// Parses the source text into its records; fails on the first fault, naming its line ("line
/// N") and what is wrong.
[[nodiscard]] std::expected<std::vector<ProductRecord>, Problem> parseSoftinfoSource(
    std::string_view text);
