#include "conversion/job_plan.h"

#include "conversion/output_name.h"

JobRecordResult planJob(const JobPlanInputs& inputs, int row, const NameTaken& taken) {
  const JobList& list = inputs.list;
  const std::string outputPath = freeOutputPath(inputs.folder, list.cell(row, kColumnTitle),
                                                inputs.profile.extension(), taken);
  return fillJobRecord(inputs.current,
                       JobInputs{list.info(row), list.window(row), inputs.profile, inputs.quality},
                       outputPath);
}
