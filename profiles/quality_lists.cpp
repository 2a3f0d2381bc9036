/*
 * Keeps the state of the four quality drop-down lists and rebuilds them when a profile is chosen.
 * fillSizeList replaces the size entries from the profile's size line. applyVideoRateList then
 * strips the entries added for the previous profile, sets the enabled states, appends the source
 * or no-video entries and copies the rate line into the caller's five video rates; because it
 * reads the size list that fillSizeList built, fillSizeList must run first. User picks report to
 * the observers and then refresh the estimate, while program picks only report. selectionOf
 * condenses the final picks by entry text.
 */
#include "profiles/quality_lists.h"

#include <algorithm>
#include <utility>

#include "profiles/catalogue.h"
#include "profiles/quality_tables.h"

namespace {

// Format profiles numbered above this bound never get the source-size entry, so 115 goes without
// it while 111 can have it; the bitrate source entries of offersOriginalQuality have no such
// bound.
constexpr int kLastProfileWithOriginalSize = 111;

/// The rate line and first video rate of a profile without video.
constexpr std::string_view kNoVideoRate = "*";

/// Format profiles other than disc profiles and ".mp4" outputs may keep the source's own
/// bit rates.
bool offersOriginalQuality(int number, std::string_view extension) {
  return isFormatProfile(number) && !isDiscProfile(number) && extension != ".mp4";
}

}  // namespace

ChoiceList fixedQualityList() {
  return ChoiceList{{kQualityEntries.begin(), kQualityEntries.end()}};
}

std::string ChoiceList::pickedText() const {
  return holds(pick) ? items[pick] : std::string();
}

int ChoiceList::indexOf(std::string_view text) const {
  const auto found = std::find(items.begin(), items.end(), text);
  return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

void ChoiceList::remove(std::string_view text) {
  // Searches again after each erase, so every duplicate is removed and each pass moves the pick
  // with its entry: items {a, gone, b} with pick 2 end as {a, b} with pick 1.
  for (int index = indexOf(text); index >= 0; index = indexOf(text)) {
    items.erase(items.begin() + index);
    if (pick == index) {
      pick = -1;
    } else if (pick > index) {
      --pick;
    }
  }
}

void ChoiceList::clear() {
  items.clear();
  pick = -1;
}

ChoiceList& QualityBoxes::list(QualityList which) {
  return const_cast<ChoiceList&>(std::as_const(*this).list(which));
}

const ChoiceList& QualityBoxes::list(QualityList which) const {
  switch (which) {
    case QualityList::size:
      return cb_size;
    case QualityList::video:
      return cb_videobitrate;
    case QualityList::audio:
      return cb_audiobitrate;
    case QualityList::channel:
      break;
  }
  return cb_channel;
}

bool QualityBoxes::pickByUser(QualityList which, int index) {
  ChoiceList& target = list(which);
  if (!target.enabled || !target.holds(index) || target.pick == index) return false;
  target.pick = index;
  report(which);
  switch (which) {
    case QualityList::size:
      cb_sizeChange();
      break;
    case QualityList::video:
      cb_videobitrateChange();
      break;
    case QualityList::audio:
      cb_audiobitrateChange();
      break;
    case QualityList::channel:
      break;  // the channel count does not change the estimate
  }
  return true;
}

bool QualityBoxes::pick(QualityList which, int index) {
  ChoiceList& target = list(which);
  // Unlike pickByUser, this checks neither the enabled state nor an unchanged index, so any valid
  // index is stored and reported, even the current one.
  if (!target.holds(index)) return false;
  target.pick = index;
  report(which);
  return true;
}

void QualityBoxes::reportAll() const {
  for (QualityList which :
       {QualityList::size, QualityList::video, QualityList::audio, QualityList::channel}) {
    report(which);
  }
}

void QualityBoxes::cb_sizeChange() {
  if (onQualityChange) onQualityChange();
}

void QualityBoxes::cb_videobitrateChange() {
  if (onQualityChange) onQualityChange();
}

void QualityBoxes::cb_audiobitrateChange() {
  if (onQualityChange) onQualityChange();
}

std::vector<std::string> splitListLine(std::string_view line) {
  std::vector<std::string> items;
  for (std::string_view rest = line;;) {
    const size_t space = rest.find(' ');
    if (space == std::string_view::npos) {
      // A last item needs at least two characters, so "*" and the "2" of "100 2" are dropped; an
      // empty line and the empty rest after a trailing space also end here.
      if (rest.size() >= 2) items.emplace_back(rest);
      return items;
    }
    // A leading or doubled space ends the list, so "100 200  300" yields only 100 and 200.
    if (space == 0) return items;
    items.emplace_back(rest.substr(0, space));
    rest.remove_prefix(space + 1);
  }
}

void fillSizeList(QualityBoxes& boxes, int number, std::string_view extension,
                  std::string_view sizeLine) {
  ChoiceList& sizes = boxes.cb_size;
  sizes.clear();
  sizes.items = splitListLine(sizeLine);
  if (isDiscProfile(number)) sizes.items = {"PAL", "NTSC"};
  if (isFormatProfile(number) && number <= kLastProfileWithOriginalSize && sizes.items.size() > 1 &&
      extension != ".mp4") {
    sizes.items.emplace_back(kOriginalSizeEntry);
  }
  // An empty list, from an empty line or a single short item such as "-", becomes the single
  // picked no-video entry, which is the one-entry case that applyVideoRateList checks for.
  if (sizes.items.empty()) {
    sizes.items.emplace_back(kNoVideoEntry);
    sizes.pick = 0;
  }
}

void applyVideoRateList(QualityBoxes& boxes, std::array<std::string, 5>& videoRates, int number,
                        std::string_view extension, std::string_view rateLine) {
  // Entries appended for the previous profile are stripped first so they do not pile up across
  // selections; remove keeps each pick on its entry or drops it to -1.
  boxes.cb_videobitrate.remove(kOriginalVideoEntry);
  boxes.cb_videobitrate.remove(kNoVideoEntry);
  boxes.cb_audiobitrate.remove(kOriginalAudioEntry);
  // Disc profiles leave only the size list usable, and the function returns before it appends
  // source entries or touches the video rates.
  if (isDiscProfile(number)) {
    boxes.cb_size.enabled = true;
    boxes.cb_videobitrate.enabled = false;
    boxes.cb_audiobitrate.enabled = false;
    boxes.cb_channel.enabled = false;
    return;
  }
  boxes.cb_videobitrate.enabled = true;
  boxes.cb_audiobitrate.enabled = true;
  boxes.cb_channel.enabled = true;
  if (offersOriginalQuality(number, extension)) {
    boxes.cb_videobitrate.items.emplace_back(kOriginalVideoEntry);
    boxes.cb_audiobitrate.items.emplace_back(kOriginalAudioEntry);
  }
  // Rate "*" with a single size entry marks a profile without video: the no-video entry is
  // appended and picked, the size and video lists are disabled, and the audio and channel lists
  // stay enabled.
  if (rateLine == kNoVideoRate && boxes.cb_size.items.size() == 1) {
    // Assigned character-wise: GCC 12 warns falsely (-Wrestrict) on a literal assignment here.
    videoRates[0].assign(kNoVideoRate.size(), kNoVideoRate.front());
    boxes.cb_videobitrate.items.emplace_back(kNoVideoEntry);
    boxes.cb_videobitrate.pick = static_cast<int>(boxes.cb_videobitrate.items.size()) - 1;
    boxes.cb_size.enabled = false;
    boxes.cb_videobitrate.enabled = false;
    return;
  }
  boxes.cb_size.enabled = true;
  boxes.cb_videobitrate.enabled = true;
  const std::vector<std::string> rates = splitListLine(rateLine);
  // The rates are stored in reverse, first value into entry 4: "100 200 300" sets entries 4, 3 and
  // 2 to 100, 200 and 300 and leaves entries 0 and 1 as they were, while "*" with several sizes
  // splits to nothing and stores nothing.
  const size_t used = std::min(rates.size(), videoRates.size());
  for (size_t i = 0; i < used; ++i) videoRates[videoRates.size() - 1 - i] = rates[i];
}

QualitySelection selectionOf(const QualityBoxes& boxes) {
  QualitySelection selection;
  selection.sizeEnabled = boxes.cb_size.enabled;
  selection.sizeText = boxes.cb_size.pickedText();
  // The source flags compare the picked text, not a position, because the appended entries sit at
  // different indexes per profile; the pick indexes are copied as they are, -1 included.
  selection.sizeIsSource = selection.sizeText == kOriginalSizeEntry;
  selection.videoIndex = boxes.cb_videobitrate.pick;
  selection.videoIsSource = boxes.cb_videobitrate.pickedText() == kOriginalVideoEntry;
  selection.audioIndex = boxes.cb_audiobitrate.pick;
  selection.audioIsSource = boxes.cb_audiobitrate.pickedText() == kOriginalAudioEntry;
  selection.channelIndex = boxes.cb_channel.pick;
  return selection;
}
