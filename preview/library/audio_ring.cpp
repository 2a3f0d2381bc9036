/*
 * Implements a single-writer, single-reader ring indexed by ever-growing counts: their difference
 * is the number of chunks waiting, and each slot is its count modulo kSlots.
 */
#include "preview/library/audio_ring.h"

AudioChunk* AudioRing::beginWrite() {
  const size_t written = written_.load(std::memory_order_relaxed);
  // The ring is full at kSlots waiting; the acquire load sees the reader's pop before the slot is
  // reused.
  if (written - read_.load(std::memory_order_acquire) == kSlots) return nullptr;
  return &slots_[written % kSlots];
}

void AudioRing::commitWrite() {
  written_.store(written_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

AudioChunk* AudioRing::front() {
  const size_t read = read_.load(std::memory_order_relaxed);
  if (read == written_.load(std::memory_order_acquire)) return nullptr;
  return &slots_[read % kSlots];
}

void AudioRing::pop() {
  read_.store(read_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

bool AudioRing::empty() const {
  return read_.load(std::memory_order_acquire) == written_.load(std::memory_order_acquire);
}
