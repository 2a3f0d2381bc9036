#pragma once

#include <atomic>

#include "preview/library/audio_output.h"
#include "preview/library/audio_ring.h"
#include "preview/library/frame_mailbox.h"
#include "preview/library/master_clock.h"
#include "preview/library/panel_size.h"
#include "preview/library/picture_queue.h"
#include "preview/library/playback_stats.h"
#include "preview/library/timeline.h"
#include "preview/library/wakeup.h"

/// What the presenting thread works with.
struct Presentation {
  PictureQueue* pictures = nullptr;              ///< null without picture
  const std::atomic<int>* videoEnded = nullptr;  ///< the serial whose pictures are all out
  AudioRing* ring = nullptr;                     ///< null without sound
  AudioOutput* audio = nullptr;                  ///< null without sound
  const std::atomic<int>* audioEnded = nullptr;  ///< the serial whose sound is all out
  MasterClock* clock = nullptr;
  Timeline* timeline = nullptr;  ///< told when a timeline's picture at its start is out
  FrameMailbox* mailbox = nullptr;
  PanelSizeSource panelSize;
  const std::atomic<bool>* stop = nullptr;
  const std::atomic<bool>* paused = nullptr;
  Wakeup* wakeup = nullptr;               ///< this thread's: pictures, seeks, pauses and stops
  std::atomic<bool>* finished = nullptr;  ///< set when everything has been played
  Wakeup* caller = nullptr;               ///< told when finished
  PlaybackStats* stats = nullptr;         ///< this thread's until it returns
};

/// The presenting thread: shows each picture when the clock reaches it, dropping a picture
/// whose successor is already due; after a seek shows the key picture before the target and
/// then the target's own picture at once, paused or not; halts the clocks and the sound while
/// paused; and ends the playback when every stream has played out on the current timeline.
/// Returns when stopped or finished.
void present(const Presentation& job);
