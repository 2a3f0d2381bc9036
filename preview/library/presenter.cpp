#include "preview/library/presenter.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

/// The longest the presenter sleeps before looking around again.
constexpr double kLongestWait = 0.010;

class Presenter {
 public:
  explicit Presenter(const Presentation& job) : job_(job) {}
  void run();

 private:
  void applyPause(double now);
  void startTimeline(const TimelineStart& start);
  void dropStalePictures();
  /// Everything of the current timeline has been shown and heard.
  bool playedOut() const;
  /// The current timeline's sound has all gone to the device.
  bool soundPlayedOut() const;
  void show(Picture& picture);
  /// Shows a picture of a new timeline at once, noting how long its seek took.
  void showAtOnce(Picture& picture, const TimelineStart& start, double now);
  /// The current timeline has begun to play: a seek to its start now starts over.
  void markArrived();
  /// Handles the oldest picture; returns how long to wait before looking again.
  double presentPicture(Picture& picture, const TimelineStart& start, double now);

  const Presentation& job_;
  std::optional<bool> paused_;
  int serial_ = -1;
  bool firstShown_ = false;  // the current timeline's picture at its start is out
  bool arrived_ = false;     // the timeline has been told so
};

void Presenter::run() {
  while (!job_.stop->load()) {
    const double now = monotonicSeconds();
    applyPause(now);
    const TimelineStart start = job_.timeline->current();
    if (start.serial != serial_) startTimeline(start);
    dropStalePictures();
    Picture* picture = job_.pictures ? job_.pictures->peek(0) : nullptr;
    if (picture == nullptr && playedOut()) {
      job_.finished->store(true);
      job_.caller->notify();
      return;
    }
    if (picture == nullptr && job_.videoEnded->load(std::memory_order_acquire) == serial_) {
      // A seek past the last picture: the sound, if any, plays on.
      markArrived();
    }
    const double wait = picture ? presentPicture(*picture, start, now) : kLongestWait;
    if (wait > 0) job_.wakeup->waitFor(wait);
  }
}

void Presenter::applyPause(double now) {
  const bool wanted = job_.paused->load();
  if (paused_ == wanted) return;
  paused_ = wanted;
  job_.clock->setPaused(wanted, now);
  if (job_.audio) job_.audio->setPaused(wanted);
}

void Presenter::startTimeline(const TimelineStart& start) {
  // The clocks know nothing of the new serial yet, so the position stays at its start until
  // its first picture is shown or its first sound heard.
  serial_ = start.serial;
  firstShown_ = false;
  arrived_ = false;
  // A picture of the old position that the panel has not taken yet must not appear.
  job_.mailbox->clear();
  if (job_.pictures) return;
  markArrived();
  // Sound alone plays with a black panel.
  const PanelSize panel = job_.panelSize();
  if (!panel.drawn()) return;
  std::vector<uint32_t> black(static_cast<size_t>(panel.width) * panel.height, 0xff000000);
  job_.mailbox->post(black, panel.width, panel.height, std::nullopt);
}

void Presenter::dropStalePictures() {
  if (!job_.pictures) return;
  while (const Picture* oldest = job_.pictures->peek(0)) {
    if (oldest->serial == serial_) return;
    job_.pictures->pop();
  }
}

bool Presenter::playedOut() const {
  if (*paused_) return false;
  // The end marks are read before the queues: whatever a decoder queued before marking its
  // end is then seen.
  const bool videoDone =
      !job_.pictures || (job_.videoEnded->load(std::memory_order_acquire) == serial_ &&
                         job_.pictures->peek(0) == nullptr);
  return videoDone && (!job_.ring || soundPlayedOut());
}

bool Presenter::soundPlayedOut() const {
  return job_.audioEnded->load(std::memory_order_acquire) == serial_ && job_.ring->empty();
}

void Presenter::show(Picture& picture) {
  if (!picture.pixels.empty()) {
    job_.mailbox->post(picture.pixels, picture.width, picture.height, picture.position);
  }
  job_.pictures->pop();
  ++job_.stats->framesShown;
}

void Presenter::showAtOnce(Picture& picture, const TimelineStart& start, double now) {
  if (start.askedAt) {
    std::vector<SeekTiming>& seeks = job_.stats->seeks;
    const double took = now - *start.askedAt;
    if (seeks.empty() || seeks.back().askedAt != *start.askedAt) {
      seeks.push_back(SeekTiming{*start.askedAt, took, std::nullopt});
    }
    if (!picture.keyBeforeStart) seeks.back().toExact = took;
  }
  show(picture);
}

void Presenter::markArrived() {
  if (arrived_) return;
  arrived_ = true;
  job_.timeline->arrived(serial_);
}

double Presenter::presentPicture(Picture& picture, const TimelineStart& start, double now) {
  if (picture.keyBeforeStart) {
    // Stands in, at once, until the picture at the start is decoded from it.
    showAtOnce(picture, start, now);
    return 0;
  }
  if (!firstShown_) {
    // The new position shows at once, and the system clock starts from its first picture.
    firstShown_ = true;
    job_.clock->system.set(std::max(picture.position, start.position), now, serial_);
    showAtOnce(picture, start, now);
    markArrived();
    return 0;
  }
  if (*paused_) return kLongestWait;
  const std::optional<double> heard = job_.clock->soundPosition(start, now);
  if (!heard && job_.ring && soundPlayedOut() && job_.clock->silentSerial.load() != serial_) {
    job_.clock->soundEndedUnheard(start, now);
  }
  const double clock = job_.clock->position(start, now);
  const double early = picture.position - clock;
  if (early > 0) return std::min(early, kLongestWait);
  const Picture* next = job_.pictures->peek(1);
  if (next != nullptr && next->serial == serial_ && next->position <= clock) {
    job_.pictures->pop();
    ++job_.stats->framesDropped;
    return 0;
  }
  if (heard) {
    job_.stats->largestAvDifference =
        std::max(job_.stats->largestAvDifference, std::abs(picture.position - *heard));
  }
  show(picture);
  return 0;
}

}  // namespace

void present(const Presentation& job) {
  Presenter(job).run();
}
