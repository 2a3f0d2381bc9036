/*
 * Test helpers that watch the preview library from outside: a polling wait on the steady clock, a
 * coarse colour classifier for single pixels, a panel whose frame and pump callbacks copy what
 * they receive, a program-wide log of position reports, and a Play run on a thread of its own. The
 * panel's callbacks and the log's record run on whatever thread runs Play, while the test thread
 * reads through the getters, so every shared field is read and written only under its mutex. The
 * tests' hooks onFrame and onPump run after the lock is released, so a hook may call the getters
 * or the library without blocking on the panel's own mutex.
 */
#include "preview/library/tests/observers.h"

#include <algorithm>
#include <chrono>

double nowSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The condition is checked before the deadline, so a condition already true returns true even with
// zero seconds; false comes only once the deadline has passed and the condition has just failed.
bool waitUntil(const std::function<bool()>& condition, double seconds) {
  const double deadline = nowSeconds() + seconds;
  while (!condition()) {
    if (nowSeconds() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Thresholds apply to each channel of a 0xffRRGGBB pixel, and the top byte is ignored. For
// example, 0xffe01010 has red 224, green 16 and blue 16, so it is Hue::red, while a mid grey falls
// to Hue::other.
Hue hueOf(uint32_t pixel) {
  const uint32_t red = (pixel >> 16) & 0xff;
  const uint32_t green = (pixel >> 8) & 0xff;
  const uint32_t blue = pixel & 0xff;
  if (red < 30 && green < 30 && blue < 30) return Hue::black;
  if (red > 200 && green < 60 && blue < 60) return Hue::red;
  if (blue > 200 && red < 60 && green < 60) return Hue::blue;
  return Hue::other;
}

RecordingPanel::RecordingPanel() {
  panel_.frame = &RecordingPanel::frame;
  panel_.pump = &RecordingPanel::pump;
  panel_.context = this;
}

// Rows are copied one at a time, `stride` bytes apart, into a packed vector of width*height
// pixels, because a row may be longer than `width` pixels. The centre hue is then read from that
// copy at row height/2, column width/2.
void RecordingPanel::frame(void* context, const uint32_t* pixels, int width, int height,
                           int stride) {
  auto* self = static_cast<RecordingPanel*>(context);
  size_t count = 0;
  {
    const std::scoped_lock lock(self->mutex_);
    const auto* rows = reinterpret_cast<const uint8_t*>(pixels);
    self->last_ = Frame{width, height, stride, {}};
    for (int y = 0; y < height; ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(rows + static_cast<ptrdiff_t>(y) * stride);
      self->last_.pixels.insert(self->last_.pixels.end(), row, row + width);
    }
    self->hues_.push_back(
        hueOf(self->last_.pixels[static_cast<size_t>(height / 2) * width + width / 2]));
    self->threads_.push_back(std::this_thread::get_id());
    count = ++self->frames_;
  }
  // The hook runs outside the lock, so it may call DestroyPreviewWindow or the getters. `count`
  // was taken under the lock, so no two frames hand the hook the same count.
  if (self->onFrame) self->onFrame(count);
}

void RecordingPanel::pump(void* context) {
  auto* self = static_cast<RecordingPanel*>(context);
  {
    const std::scoped_lock lock(self->mutex_);
    const double now = nowSeconds();
    // The first pump has no earlier one, so gaps are measured only from the second call on.
    if (self->pumps_ > 0) self->longestGap_ = std::max(self->longestGap_, now - self->lastPump_);
    self->lastPump_ = now;
    ++self->pumps_;
    self->threads_.push_back(std::this_thread::get_id());
  }
  if (self->onPump) self->onPump();
}

size_t RecordingPanel::frameCount() const {
  const std::scoped_lock lock(mutex_);
  return frames_;
}

RecordingPanel::Frame RecordingPanel::lastFrame() const {
  const std::scoped_lock lock(mutex_);
  return last_;
}

std::vector<Hue> RecordingPanel::centreHues() const {
  const std::scoped_lock lock(mutex_);
  return hues_;
}

int RecordingPanel::pumpCount() const {
  const std::scoped_lock lock(mutex_);
  return pumps_;
}

double RecordingPanel::longestPumpGap() const {
  const std::scoped_lock lock(mutex_);
  return longestGap_;
}

std::vector<std::thread::id> RecordingPanel::callbackThreads() const {
  const std::scoped_lock lock(mutex_);
  return threads_;
}

namespace {

// Shared by every test in the program: record is handed to the library as a plain function pointer
// with no context, so it writes here, and the fixture clears the log before each preview.
std::mutex positionMutex;
std::vector<PositionReport> positionReports;

}  // namespace

void PositionLog::record(double seconds) {
  const std::scoped_lock lock(positionMutex);
  positionReports.push_back(PositionReport{seconds, nowSeconds(), std::this_thread::get_id()});
}

void PositionLog::clear() {
  const std::scoped_lock lock(positionMutex);
  positionReports.clear();
}

std::vector<PositionReport> PositionLog::reports() {
  const std::scoped_lock lock(positionMutex);
  return positionReports;
}

double PositionLog::latest() {
  const std::scoped_lock lock(positionMutex);
  return positionReports.empty() ? -1 : positionReports.back().seconds;
}

// The thread starts in the initialiser list. mutex_ and returnedAt_ are declared before thread_,
// so both exist before the lambda can touch them.
BackgroundPlay::BackgroundPlay(const std::string& path)
    : thread_([this, path] {
        Play(path.c_str());
        const std::scoped_lock lock(mutex_);
        returnedAt_ = nowSeconds();
      }) {}

BackgroundPlay::~BackgroundPlay() {
  // Stop is called only while Play has not returned. A natural end therefore leaves no Stop
  // pending, which the header says would end the next Play at once.
  if (returnedAt() < 0) Stop();
  thread_.join();
}

bool BackgroundPlay::waitForReturn(double seconds) {
  return waitUntil([this] { return returnedAt() >= 0; }, seconds);
}

double BackgroundPlay::returnedAt() const {
  const std::scoped_lock lock(mutex_);
  return returnedAt_;
}
