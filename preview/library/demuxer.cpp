#include "preview/library/demuxer.h"

#include "preview/library/media_source.h"

namespace {

/// Beyond this much queued data the reader rests, whatever the queues hold.
constexpr int64_t kMostQueuedBytes = 15 * 1024 * 1024;
/// How long the reader rests before looking again.
constexpr double kRestSeconds = 0.010;

bool queuesFull(const Demuxing& job) {
  const int64_t bytes = (job.video ? job.video->bytes() : 0) + (job.audio ? job.audio->bytes() : 0);
  return bytes > kMostQueuedBytes ||
         ((!job.video || job.video->enough()) && (!job.audio || job.audio->enough()));
}

void forEachQueue(const Demuxing& job, auto action) {
  if (job.video) action(*job.video);
  if (job.audio) action(*job.audio);
}

}  // namespace

void demux(const Demuxing& job) {
  const double start = job.timeline->current().position;
  if (start > 0) seekMedia(job.format, job.fileStart, start);
  bool atEnd = false;
  while (!job.stop->load()) {
    if (const std::optional<SeekRequest> request = job.timeline->takeRequest()) {
      if (seekMedia(job.format, job.fileStart, request->position)) {
        const int serial = job.timeline->begin(*request);
        forEachQueue(job, [serial](PacketQueue& queue) { queue.flush(serial); });
        atEnd = false;
        job.presenter->notify();
      }
      continue;
    }
    if (atEnd || queuesFull(job)) {
      job.wakeup->waitFor(kRestSeconds);
      continue;
    }
    PacketHandle packet(av_packet_alloc());
    if (!packet) return;
    if (av_read_frame(job.format, packet.get()) < 0) {
      // The end of the file, or a read error that ends it just the same.
      forEachQueue(job, [](PacketQueue& queue) { queue.putEnd(); });
      atEnd = true;
      continue;
    }
    if (job.video && packet->stream_index == job.videoStream) {
      job.video->put(std::move(packet));
    } else if (job.audio && packet->stream_index == job.audioStream) {
      job.audio->put(std::move(packet));
    }
  }
}
