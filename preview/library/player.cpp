#include "preview/library/player.h"

#include "preview/library/media_source.h"
#include "preview/library/playback.h"
#include "preview/library/playback_clock.h"

namespace {

/// The longest the calling thread goes without a pump call.
constexpr double kPumpInterval = 0.010;
/// How often the position is reported while it moves.
constexpr double kReportInterval = 0.040;

/// Lets FFmpeg give up a slow open or read once the playback is stopped.
int interrupted(void* stop) {
  return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

}  // namespace

void Player::run(const std::string& path) {
  const AVIOInterruptCB interrupt{&interrupted, &controls_.stop};
  std::optional<MediaSource> media = openMedia(path, interrupt);
  if (!media || controls_.stop.load()) return;
  Playback playback(std::move(*media), controls_, stats_, [this] { return host_.panelSize(); });
  if (playback.playing()) deliver(playback);
}

void Player::seek(double seconds) {
  controls_.timeline.request(seconds, monotonicSeconds());
  controls_.demuxer.notify();
}

void Player::togglePause() {
  bool paused = controls_.paused.load();
  while (!controls_.paused.compare_exchange_weak(paused, !paused)) {
  }
  controls_.presenter.notify();
}

void Player::stop() {
  controls_.stop.store(true);
  controls_.wakeAll();
}

void Player::deliver(Playback& playback) {
  Delivery delivery;
  while (!controls_.stop.load() && !controls_.finished.load()) {
    controls_.caller.waitFor(kPumpInterval);
    handOver(playback, delivery, false);
    host_.pump();
  }
  // A file played to its end: its last picture and position still reach the panel.
  if (!controls_.stop.load()) handOver(playback, delivery, true);
}

void Player::handOver(Playback& playback, Delivery& delivery, bool reportNow) {
  if (playback.mailbox().take(delivery.pixels, delivery.width, delivery.height,
                              delivery.shownPosition)) {
    host_.showFrame(delivery.pixels.data(), delivery.width, delivery.height);
  }
  const double now = monotonicSeconds();
  if (!reportNow && now - delivery.lastReport < kReportInterval) return;
  delivery.lastReport = now;
  const double position = controls_.paused.load() && delivery.shownPosition
                              ? *delivery.shownPosition
                              : playback.position(now);
  if (position == delivery.reported) return;
  delivery.reported = position;
  host_.reportPosition(position);
}
