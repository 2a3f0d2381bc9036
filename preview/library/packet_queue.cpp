/*
 * Carries one stream's packets from the reader to its decoder under one mutex. It keeps running
 * byte and duration totals so the reader can ask whether enough is buffered. put and putEnd both
 * go through add, which stamps the current serial. flush empties the queue and sets the serial for
 * what follows. take blocks until an item arrives or abort is called.
 */
#include "preview/library/packet_queue.h"

void PacketQueue::put(PacketHandle packet) {
  add(QueuedPacket{std::move(packet), 0});
}

void PacketQueue::putEnd() {
  add(QueuedPacket{PacketHandle{}, 0});
}

void PacketQueue::add(QueuedPacket item) {
  {
    const std::scoped_lock lock(mutex_);
    item.serial = serial_;
    if (item.packet) {
      bytes_ += item.packet->size;
      duration_ += item.packet->duration;
    }
    items_.push_back(std::move(item));
  }
  arrived_.notify_one();
}

void PacketQueue::flush(int serial) {
  std::deque<QueuedPacket> dropped;
  {
    const std::scoped_lock lock(mutex_);
    // Swapping moves the old packets out, so they are released when `dropped` leaves scope, after
    // the lock is gone.
    dropped.swap(items_);
    serial_ = serial;
    bytes_ = 0;
    duration_ = 0;
  }
  arrived_.notify_one();
}

void PacketQueue::abort() {
  {
    const std::scoped_lock lock(mutex_);
    aborted_ = true;
  }
  arrived_.notify_all();
}

std::optional<QueuedPacket> PacketQueue::take() {
  std::unique_lock lock(mutex_);
  arrived_.wait(lock, [this] { return aborted_ || !items_.empty(); });
  if (aborted_) return std::nullopt;
  QueuedPacket item = std::move(items_.front());
  items_.pop_front();
  if (item.packet) {
    bytes_ -= item.packet->size;
    duration_ -= item.packet->duration;
  }
  return item;
}

int PacketQueue::serial() const {
  const std::scoped_lock lock(mutex_);
  return serial_;
}

bool PacketQueue::enough() const {
  // As ffplay judges it: a few dozen packets that last over a second.
  constexpr size_t kMinimumPackets = 25;
  const std::scoped_lock lock(mutex_);
  // A zero duration lets the count alone decide. For example, 26 packets of 40 in a 1/1000 base
  // give 1.04 s, which is enough.
  return items_.size() > kMinimumPackets &&
         (duration_ == 0 || av_q2d(timeBase_) * static_cast<double>(duration_) > 1.0);
}

int64_t PacketQueue::bytes() const {
  const std::scoped_lock lock(mutex_);
  return bytes_;
}
