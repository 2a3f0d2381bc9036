#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "preview/library/audio_output.h"
#include "preview/library/audio_ring.h"
#include "preview/library/decoder.h"
#include "preview/library/frame_mailbox.h"
#include "preview/library/master_clock.h"
#include "preview/library/media_source.h"
#include "preview/library/packet_queue.h"
#include "preview/library/panel_size.h"
#include "preview/library/picture_queue.h"
#include "preview/library/playback_controls.h"
#include "preview/library/playback_stats.h"

/// One file playing: its streams, the sound device, the queues between them and the threads
/// that read, decode and present. The threads start with the object and are stopped and
/// joined when it is destroyed.
class Playback {
 public:
  /// Starts playing `media`; without a sound device its picture plays on the system clock.
  Playback(MediaSource media, PlaybackControls& controls, PlaybackStats& stats,
           PanelSizeSource panelSize);
  ~Playback();
  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;

  /// There is something to play: a picture, or sound and a device for it.
  bool playing() const { return !threads_.empty(); }
  /// The playback position at monotonic time `now`, in seconds from the start of the file.
  double position(double now) const;
  FrameMailbox& mailbox() { return mailbox_; }

 private:
  /// Stops the threads and waits for them.
  void shutdown();
  void startVideo(PanelSizeSource panelSize);
  void startAudio();
  void startReading();
  void startPresenting(PanelSizeSource panelSize, PlaybackStats& stats);

  MediaSource media_;
  PlaybackControls& controls_;
  MasterClock clock_;
  AudioRing ring_;
  std::unique_ptr<AudioOutput> audio_;
  std::optional<PacketQueue> videoPackets_;
  std::optional<PacketQueue> audioPackets_;
  std::optional<Decoder> videoDecoder_;
  std::optional<Decoder> audioDecoder_;
  PictureQueue pictures_;
  FrameMailbox mailbox_;
  std::atomic<int> videoEnded_{-1};
  std::atomic<int> audioEnded_{-1};
  std::vector<std::thread> threads_;
};
