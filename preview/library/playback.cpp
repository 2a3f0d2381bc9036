/*
 * Builds and runs one playback. The constructor opens the sound device first and drops the audio
 * stream if none opens. It then starts the video decoder, audio decoder, reader and presenter
 * threads in that order, each given pointers into this object. shutdown sets stop, wakes every
 * waiter and aborts the queues so blocked threads return before they are joined. The destructor
 * then closes the device.
 */
#include "preview/library/playback.h"

#include <system_error>

#include "preview/library/audio_decoding.h"
#include "preview/library/demuxer.h"
#include "preview/library/presenter.h"
#include "preview/library/video_decoding.h"

Playback::Playback(MediaSource media, PlaybackControls& controls, PlaybackStats& stats,
                   PanelSizeSource panelSize)
    : media_(std::move(media)),
      controls_(controls),
      pictures_(controls.presenter),
      mailbox_(controls.caller) {
  if (media_.audio) {
    const AVCodecContext* codec = media_.audio->codec.get();
    audio_ = AudioOutput::open(codec->sample_rate, codec->ch_layout.nb_channels, ring_,
                               clock_.sound, controls_.timeline);
    // Without a device the audio stream is dropped, so no audio queue or decoder is made.
    if (!audio_) media_.audio.reset();
  }
  clock_.hasSound = audio_ != nullptr;
  // Nothing to play starts no thread, so playing() is false.
  if (!media_.video && !media_.audio) return;
  try {
    // The decoders go first because their queues must exist before startReading hands pointers to
    // them to the reader.
    startVideo(panelSize);
    startAudio();
    startReading();
    startPresenting(std::move(panelSize), stats);
  } catch (const std::system_error&) {
    // The system had no thread left to give: nothing plays.
    shutdown();
  }
}

Playback::~Playback() {
  shutdown();
  // The device's callback reads the ring and the clock: it goes first.
  audio_.reset();
}

void Playback::shutdown() {
  controls_.stop.store(true);
  controls_.wakeAll();
  // Aborting the queues releases decoders blocked in take or beginWrite, which a wakeup alone does
  // not reach.
  if (videoPackets_) videoPackets_->abort();
  if (audioPackets_) audioPackets_->abort();
  pictures_.abort();
  for (std::thread& thread : threads_) thread.join();
  // Clearing makes a second call, from the destructor after a failed start, join nothing.
  threads_.clear();
}

double Playback::position(double now) const {
  return clock_.position(controls_.timeline.current(), now);
}

void Playback::startVideo(PanelSizeSource panelSize) {
  if (!media_.video) return;
  const MediaStream& stream = *media_.video;
  // The queue measures its buffered duration in this stream's time base.
  videoPackets_.emplace(media_.format->streams[stream.index]->time_base);
  videoDecoder_.emplace(stream.codec.get(), *videoPackets_);
  threads_.emplace_back(
      decodeVideo,
      VideoDecoding{&*videoDecoder_, &pictures_, &controls_.timeline, stream.time,
                    media_.frameDuration, media_.sampleAspect, std::move(panelSize), &videoEnded_});
}

void Playback::startAudio() {
  if (!media_.audio) return;
  const MediaStream& stream = *media_.audio;
  audioPackets_.emplace(media_.format->streams[stream.index]->time_base);
  audioDecoder_.emplace(stream.codec.get(), *audioPackets_);
  // audio_ is set here: media_.audio was reset when the device failed to open.
  threads_.emplace_back(decodeAudio, AudioDecoding{&*audioDecoder_, &ring_, &controls_.timeline,
                                                   stream.time, audio_->format(), &audioEnded_,
                                                   &controls_.stop, &controls_.audioDecoder});
}

void Playback::startReading() {
  // An absent stream is passed as index -1 with a null queue.
  threads_.emplace_back(
      demux,
      Demuxing{media_.format.get(), media_.fileStart, media_.video ? media_.video->index : -1,
               videoPackets_ ? &*videoPackets_ : nullptr, media_.audio ? media_.audio->index : -1,
               audioPackets_ ? &*audioPackets_ : nullptr, &controls_.timeline, &controls_.stop,
               &controls_.demuxer, &controls_.presenter});
}

void Playback::startPresenting(PanelSizeSource panelSize, PlaybackStats& stats) {
  threads_.emplace_back(
      present, Presentation{media_.video ? &pictures_ : nullptr, &videoEnded_,
                            media_.audio ? &ring_ : nullptr, audio_.get(), &audioEnded_, &clock_,
                            &controls_.timeline, &mailbox_, std::move(panelSize), &controls_.stop,
                            &controls_.paused, &controls_.presenter, &controls_.finished,
                            &controls_.caller, &stats});
}
