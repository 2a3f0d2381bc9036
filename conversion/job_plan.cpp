/*
 * Plans one row's job: it fills the record from the row's probed info, window, profile and picks,
 * and only then asks the namer for the output file name.
 */
#include "conversion/job_plan.h"

JobRecordResult planJob(const JobPlanInputs& inputs, int row, OutputNamer& namer) {
  const JobList& list = inputs.list;
  JobRecordResult record = fillJobRecord(
      inputs.current, JobInputs{list.info(row), list.window(row), inputs.profile, inputs.quality},
      "");
  if (!record) return record;
  auto output = namer.name(inputs.folder, list.cell(row, kColumnTitle), inputs.profile.extension());
  // A naming failure is handed on as the result's error.
  if (!output) return std::unexpected(std::move(output.error()));
  record->outfile = std::move(*output);
  return record;
}
