/*
 * Fills the properties window's three field groups from the probe result of the first selected
 * job. The first group holds the duration and the video bit rate, the second the video details and
 * the third the audio details.
 */
#include "shell/properties_window.h"

namespace {

constexpr const char* kGroupCaption = "Basic Info";
constexpr const char* kRateUnit = " Kb/s";

}  // namespace

void Tfm_info::FormShow(const JobList& lv) {
  groups.clear();
  const int row = lv.firstSelected();
  // The groups were cleared first, so with no selection the window shows empty boxes and no values
  // left from an earlier job.
  if (row < 0) return;
  const Toriginalinfo& info = lv.info(row);
  // Only the two bit rates get kRateUnit appended, so videobit "1800" shows as "1800 Kb/s". Every
  // other text is shown as the probe gave it.
  groups = {
      FieldGroup{kGroupCaption,
                 {{"ed_duration", "Duration:", info.duration},
                  {"ed_videobit", "Bit Rate:", info.videobit + kRateUnit}}},
      FieldGroup{kGroupCaption,
                 {{"ed_videoformat", "Format:", info.videoformat},
                  {"ed_resolution", "Resolution:", info.resolution},
                  {"ed_frame", "Frame Rate:", info.frame}}},
      FieldGroup{kGroupCaption,
                 {{"ed_audioformat", "Format:", info.audioformat},
                  {"ed_audiobit", "Bit Rate:", info.audiobit + kRateUnit},
                  {"ed_sample", "Sample Rate:", info.sample},
                  {"ed_channels", "Channels:", info.channels}}},
  };
}
