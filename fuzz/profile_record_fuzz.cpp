// profiles.pop lies in the program folder and is read afresh whenever a profile is picked; a
// damaged or hand-edited file must give lines or a reason, whichever record is asked for, and
// the lists and encoder command lines made from those lines must hold together.

#include <climits>

#include "conversion/job_record.h"
#include "fuzz/fuzz_support.h"
#include "profiles/catalogue.h"
#include "profiles/profile_record.h"
#include "profiles/profile_selection.h"

namespace {

/// Selects profile `number` from the file and fills a job record for each of its frame sizes.
void selectAndFill(int number) {
  CurrentProfile profile;
  QualityBoxes boxes;
  QualityStore store = QualityStore::defaultsOnly();
  const SelectionOutcome selected = selectProfile(number, {profile, boxes, store}, fuzzFolder());
  require(selected.done.has_value(), "a readable file completes a selection");
  for (const ChoiceList* list :
       {&boxes.cb_size, &boxes.cb_videobitrate, &boxes.cb_audiobitrate, &boxes.cb_channel}) {
    require(list->pick == -1 || list->holds(list->pick), "a list picks one of its entries");
  }

  Toriginalinfo info;
  info.filename = "/media/in clip.avi";
  info.resolution = "640x480";
  info.duration = "00:01:00";
  info.videobit = "800";
  info.audiobit = "128";
  const TimeWindow window{60, 0, 60};
  for (int size = 0; size < static_cast<int>(boxes.cb_size.items.size()); ++size) {
    boxes.pick(QualityList::size, size);
    const QualitySelection quality = selectionOf(boxes);
    bitRateEstimate(info, profile, quality);
    const JobRecordResult record =
        fillJobRecord(intputrec{}, {info, window, profile, quality}, "/out/in clip.avi");
    if (record) require(!commandArgv(*record).empty(), "a filled record gives a command");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzzFolder() + "profiles.pop";
  writeFuzzFile(path, inputText(data, size));
  const int picked = size > 0 ? 1 + data[0] % 40 : 1;
  for (const int number : {picked, 1, 131, 0, -1, INT_MIN, INT_MAX}) {
    const ProfileRecordResult record = readProfileRecord(path, number);
    require(record.has_value(), "a readable file always gives a record");
    for (const auto* line : {&record->sizeList, &record->videoRates, &record->encoderArgs}) {
      if (*line) require((*line)->find('\n') == std::string::npos, "a line holds no line end");
    }
    if (number < 1)
      require(!record->sizeList && !record->encoderArgs, "numbers below 1 own no lines");
  }
  // A video profile and an audio-only one.
  for (const int number : {isProfile(picked) ? picked : 2, 17}) selectAndFill(number);
  return 0;
}
