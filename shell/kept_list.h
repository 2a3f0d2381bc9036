#pragma once

#include <expected>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/job_list.h"
#include "conversion/original_info.h"
#include "model/problem.h"

/// One row of the job list as it is kept between runs of the window: everything needed to show
/// it again without probing its source a second time.
struct KeptRow {
  JobRow row;          ///< cells, check mark and the reason of an Error; the selection is not kept
  Toriginalinfo info;  ///< the source's full path and probed properties
  TimeWindow window;   ///< the source's length and the trim
  /// The output name the row's job had reserved when it was running; empty for a row that was
  /// not running. That file is unfinished: the next start removes it.
  std::string unfinishedOutput;
};

/// The rows of `list` as they are kept; `running` maps the rows whose jobs run to the output
/// names their jobs reserved.
std::vector<KeptRow> keptRowsOf(const JobList& list, const std::map<int, std::string>& running);

/// The kept rows as UTF-8 JSON text: an object with a "rows" array of one object per row. A
/// name that is not UTF-8 has its stray bytes replaced, so such a source comes back as gone.
std::string keptListText(const std::vector<KeptRow>& rows);

/// The rows of a kept list's text; what is wrong with it when it is not such a text (not JSON,
/// a row without a path, a value of the wrong kind).
std::expected<std::vector<KeptRow>, Problem> parseKeptList(std::string_view text);
