#include "conversion/snapshot.h"

#include "conversion/job_record.h"

namespace {

constexpr std::string_view kImageExtension = ".bmp";
/// One frame's worth of the source.
constexpr const char* kOneFrame = " -t 0.01";
/// The image writer, told to take the file name literally rather than as a "%d" pattern.
constexpr const char* kImageFormat = " -f image2 -update 1 ";

}  // namespace

std::expected<intputrec, Problem> planSnapshot(const SnapshotInputs& inputs, OutputNamer& namer) {
  const Toriginalinfo& info = inputs.list.info(inputs.row);
  std::string_view title = inputs.list.cell(inputs.row, kColumnTitle);
  title.remove_prefix(std::min(title.find_first_not_of(' '), title.size()));
  const auto path = namer.name(inputs.folder, title, kImageExtension);
  if (!path) return std::unexpected(path.error());

  intputrec record = inputs.current;
  record.infile = info.filename;
  record.outfile = *path;
  // The frame size the conversion would use; a job whose record cannot be filled keeps the
  // source's size.
  const JobRecordResult job = fillJobRecord(
      inputs.current,
      JobInputs{info, inputs.list.window(inputs.row), inputs.profile, inputs.quality}, *path);
  record.sizeopt = job ? job->sizeopt : std::string();
  record.startopt = " -ss " + std::string(inputs.shownTime);
  record.lengthopt = kOneFrame;
  record.formatopt = kImageFormat;
  record.videoopt.clear();
  record.audioopt.clear();
  record.rateopt.clear();
  record.channelopt.clear();
  record.aspectopt.clear();
  return record;
}
