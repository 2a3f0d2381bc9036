// The player's parts that decide geometry, timing and hand-over between threads.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "preview/library/audio_ring.h"
#include "preview/library/decoder.h"
#include "preview/library/frame_mailbox.h"
#include "preview/library/letterbox.h"
#include "preview/library/media_source.h"
#include "preview/library/packet_queue.h"
#include "preview/library/picture_queue.h"
#include "preview/library/playback_clock.h"
#include "preview/library/tests/observers.h"
#include "preview/library/tests/test_clips.h"
#include "preview/library/timeline.h"
#include "preview/library/video_decoding.h"

namespace {

// One table row: the picture's aspect ratio as width over height, the panel size, and the
// rectangle, as x, y, width and height, that letterbox must return.
struct LetterboxCase {
  double aspect;
  int panelWidth;
  int panelHeight;
  PanelRect expected;
};

TEST(Letterbox, FitsCentresAndKeepsTheShape) {
  const LetterboxCase cases[] = {
      {4.0 / 3, 160, 120, {0, 0, 160, 120}},    // same shape: the whole panel
      {16.0 / 9, 276, 156, {0, 0, 276, 155}},   // the panel is a row taller than 16:9
      {4.0 / 3, 276, 156, {34, 0, 208, 156}},   // narrower picture: bars left and right
      {16.0 / 9, 200, 200, {0, 43, 200, 113}},  // wider picture: bars above and below
      {2.35, 276, 156, {0, 19, 276, 117}},      // scope film
      {1000.0, 100, 50, {0, 24, 100, 1}},       // a line still gets one pixel
      {0.001, 100, 50, {49, 0, 1, 50}},
      {0.0, 100, 50, {0, 0, 100, 50}},  // unknown shape: the whole panel
  };
  for (const LetterboxCase& c : cases) {
    EXPECT_EQ(letterbox(c.aspect, c.panelWidth, c.panelHeight), c.expected)
        << c.aspect << " in " << c.panelWidth << "x" << c.panelHeight;
  }
}

// Three rounds of filling until beginWrite returns null and then draining half carry both indices
// past the end of the slot array, so the order is checked across the wrap.
TEST(AudioRing, HandsChunksOverInOrderAcrossTheWrapAndRefusesWhenFull) {
  AudioRing ring;
  EXPECT_TRUE(ring.empty());
  EXPECT_EQ(ring.front(), nullptr);
  int next = 0;
  int expected = 0;
  // Three rounds of filling to the brim and draining half, so the indices wrap.
  for (int round = 0; round < 3; ++round) {
    while (AudioChunk* slot = ring.beginWrite()) {
      slot->position = next++;
      ring.commitWrite();
    }
    for (size_t i = 0; i < AudioRing::kSlots / 2; ++i) {
      ASSERT_NE(ring.front(), nullptr);
      EXPECT_EQ(ring.front()->position, expected++);
      ring.pop();
    }
  }
  while (AudioChunk* chunk = ring.front()) {
    EXPECT_EQ(chunk->position, expected++);
    ring.pop();
  }
  // Every chunk committed came out exactly once: none was lost to a refused write, and none was
  // read twice.
  EXPECT_EQ(expected, next);
  EXPECT_TRUE(ring.empty());
}

// There is one producer and one consumer, each spinning with yield on null. The serial and the
// bytes, filled with the index, catch a chunk read before its write was committed, read twice or
// skipped.
TEST(AudioRing, OneWriterAndOneReaderOnTwoThreadsLoseNothing) {
  AudioRing ring;
  constexpr int kChunks = 5000;
  std::thread writer([&] {
    for (int i = 0; i < kChunks; ++i) {
      AudioChunk* slot = nullptr;
      while ((slot = ring.beginWrite()) == nullptr) std::this_thread::yield();
      slot->bytes.assign(4, static_cast<uint8_t>(i));
      slot->serial = i;
      ring.commitWrite();
    }
  });
  for (int i = 0; i < kChunks; ++i) {
    AudioChunk* chunk = nullptr;
    while ((chunk = ring.front()) == nullptr) std::this_thread::yield();
    ASSERT_EQ(chunk->serial, i);
    ASSERT_EQ(chunk->bytes, std::vector<uint8_t>(4, static_cast<uint8_t>(i)));
    ring.pop();
  }
  writer.join();
}

// set(5.0, 100.0, 0) pins position 5 at wall time 100 on serial 0, so 101.5 reads 6.5. Pausing at
// 102 freezes the clock at 7.0, and a second pause at 111 must not move that freeze. Resuming at
// 120 carries on from 7.0, so 121 reads 8.0 and the 18 paused seconds are left out.
TEST(PlaybackClock, RunsWithTimeStandsWhilePausedAndKnowsOnlyItsSerial) {
  PlaybackClock clock;
  EXPECT_FALSE(clock.read(100.0, 0).has_value()) << "never set";
  clock.set(5.0, 100.0, 0);
  EXPECT_DOUBLE_EQ(*clock.read(101.5, 0), 6.5);
  EXPECT_FALSE(clock.read(101.5, 1).has_value()) << "another timeline";
  clock.setPaused(true, 102.0);
  EXPECT_DOUBLE_EQ(*clock.read(110.0, 0), 7.0);
  clock.setPaused(true, 111.0);
  EXPECT_DOUBLE_EQ(*clock.read(112.0, 0), 7.0) << "pausing twice changes nothing";
  clock.setPaused(false, 120.0);
  EXPECT_DOUBLE_EQ(*clock.read(121.0, 0), 8.0);
}

TEST(PlaybackClock, StopsAtItsLimitUntilSetAgain) {
  PlaybackClock clock;
  clock.set(5.0, 100.0, 0, 5.5);
  EXPECT_DOUBLE_EQ(*clock.read(100.25, 0), 5.25);
  EXPECT_DOUBLE_EQ(*clock.read(103.0, 0), 5.5);
  clock.setPaused(true, 103.0);
  clock.setPaused(false, 104.0);
  EXPECT_DOUBLE_EQ(*clock.read(105.0, 0), 5.5) << "pausing does not lift the limit";
  clock.set(5.6, 105.0, 0);
  EXPECT_DOUBLE_EQ(*clock.read(106.0, 0), 6.6);
}

// Two requests made before a take collapse to the newest, 20 asked at 2.0. begin returns the next
// serial, 1 after 0, and makes that request the current position.
TEST(Timeline, TheNewestSeekWinsAndEachStartsTheNextSerial) {
  Timeline timeline(2.0);
  EXPECT_EQ(timeline.current().position, 2.0);
  EXPECT_FALSE(timeline.current().askedAt.has_value());
  EXPECT_FALSE(timeline.takeRequest().has_value());
  timeline.request(10.0, 1.0);
  timeline.request(20.0, 2.0);
  const std::optional<SeekRequest> request = timeline.takeRequest();
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(request->position, 20.0);
  EXPECT_FALSE(timeline.takeRequest().has_value());
  EXPECT_EQ(timeline.begin(*request), 1);
  EXPECT_EQ(timeline.serial(), 1);
  EXPECT_EQ(timeline.current().position, 20.0);
  EXPECT_EQ(timeline.current().askedAt, 2.0);
}

TEST(Timeline, ASeekWhereTheNewestIsHeadingOrWasAMomentAgoChangesNothing) {
  Timeline timeline(0.0);
  timeline.request(5.0, 1.0);
  timeline.request(5.0, 1.1);
  std::optional<SeekRequest> request = timeline.takeRequest();
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(request->askedAt, 1.0) << "the repeat keeps the first request and its time";
  EXPECT_EQ(timeline.begin(*request), 1);

  // The 6 is replaced by 5 before any take, which is where the timeline already heads, so nothing
  // is left pending.
  timeline.request(6.0, 1.2);
  timeline.request(5.0, 1.3);
  EXPECT_FALSE(timeline.takeRequest().has_value()) << "back to where the timeline is heading";
  // Serial 0 is older than the current serial 1, so this arrival does not count as the picture of
  // the move to 5 having come.
  timeline.arrived(0);
  timeline.request(5.0, 2.0);
  EXPECT_FALSE(timeline.takeRequest().has_value())
      << "its picture is still on its way: an older timeline's counts not";

  // By the times used here, a repeat at 2.2 counts as a moment ago and one at 3.0 does not.
  timeline.arrived(1);
  timeline.request(5.0, 2.2);
  EXPECT_FALSE(timeline.takeRequest().has_value()) << "there, and asked for a moment ago";
  timeline.request(5.0, 3.0);
  request = timeline.takeRequest();
  ASSERT_TRUE(request.has_value()) << "asked for again after a while: it starts over";
  EXPECT_EQ(request->askedAt, 3.0);
}

// The duration is 1 in the queue's time base, so with {1, 10} each packet lasts a tenth of a
// second; the enough test depends on this.
PacketHandle packetOfSize(int size) {
  PacketHandle packet(av_packet_alloc());
  EXPECT_EQ(av_new_packet(packet.get(), size), 0);
  packet->duration = 1;
  return packet;
}

// flush(7) drops the 150 queued bytes and stamps packets put later with serial 7. putEnd queues an
// end mark that take returns as a null packet, which is distinct from the empty optional of an
// abort.
TEST(PacketQueue, FlushDropsWhatWaitsAndLaterPacketsCarryTheNewSerial) {
  PacketQueue queue(AVRational{1, 10});
  queue.put(packetOfSize(100));
  queue.put(packetOfSize(50));
  EXPECT_EQ(queue.bytes(), 150);
  queue.flush(7);
  EXPECT_EQ(queue.bytes(), 0);
  EXPECT_EQ(queue.serial(), 7);
  queue.put(packetOfSize(30));
  queue.putEnd();
  std::optional<QueuedPacket> taken = queue.take();
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(taken->serial, 7);
  EXPECT_EQ(taken->packet->size, 30);
  taken = queue.take();
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(taken->packet, nullptr) << "the end mark";
}

// Each packet lasts 0.1 s, so by 11 packets the queue already lasts over a second. The packet
// count is what keeps enough false through 25 packets, and it turns true only after the 26th.
TEST(PacketQueue, EnoughMeansManyPacketsLastingOverASecond) {
  PacketQueue queue(AVRational{1, 10});
  for (int i = 0; i < 26; ++i) {
    EXPECT_FALSE(queue.enough()) << i;
    queue.put(packetOfSize(10));
  }
  EXPECT_TRUE(queue.enough());
}

// taken starts as a filled optional, so only the empty optional that take returns after abort
// passes. The 20 ms sleep lets the taker block before abort is called.
TEST(PacketQueue, AbortWakesAWaitingTaker) {
  PacketQueue queue(AVRational{1, 10});
  std::optional<QueuedPacket> taken = QueuedPacket{};
  std::thread taker([&] { taken = queue.take(); });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  queue.abort();
  taker.join();
  EXPECT_FALSE(taken.has_value());
}

// post replaces a picture not yet taken, so of colours 1 and 2 only 2 comes out, at 2 * 0.04 =
// 0.08. take hands a picture out once, and clear drops one that was posted but not taken.
TEST(FrameMailbox, KeepsOnlyTheNewestPictureWithItsTimeAndForgetsItWhenCleared) {
  Wakeup reader;
  FrameMailbox mailbox(reader);
  std::vector<uint32_t> pixels;
  int width = 0;
  int height = 0;
  std::optional<double> position;
  EXPECT_FALSE(mailbox.take(pixels, width, height, position));
  for (uint32_t colour : {1u, 2u}) {
    std::vector<uint32_t> picture(6, colour);
    mailbox.post(picture, 3, 2, colour * 0.04);
  }
  ASSERT_TRUE(mailbox.take(pixels, width, height, position));
  EXPECT_EQ(pixels, std::vector<uint32_t>(6, 2u));
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  // The exact comparison holds because doubling 0.04 is exact in binary and equals the literal
  // 0.08.
  EXPECT_EQ(position, 0.08);
  EXPECT_FALSE(mailbox.take(pixels, width, height, position)) << "taken once";
  std::vector<uint32_t> black(6, 0u);
  mailbox.post(black, 3, 2, std::nullopt);  // a blacked-out panel shows no time of the file
  ASSERT_TRUE(mailbox.take(pixels, width, height, position));
  EXPECT_FALSE(position.has_value());
  std::vector<uint32_t> picture(6, 3u);
  mailbox.post(picture, 3, 2, 0.12);
  mailbox.clear();
  EXPECT_FALSE(mailbox.take(pixels, width, height, position));
}

/// A picture the video decoder queued, as the presenter finds it.
struct QueuedPicture {
  double position = 0;
  // Marks the key picture before the target, which a seek shows at once ahead of the target's own
  // picture.
  bool keyBeforeStart = false;
  Hue hue = Hue::other;
};

/// Decodes the pictures of `clip` from `target` on, as the reader hands them over after a seek
/// there, and returns what the decoder queued for the presenter.
std::vector<QueuedPicture> picturesAfterSeek(Clip clip, double target) {
  // A zeroed interrupt callback has no function, so opening the file is never interrupted.
  std::optional<MediaSource> media = openMedia(clipPath(clip), AVIOInterruptCB{});
  if (!media || !media->video) {
    ADD_FAILURE() << "the clip cannot be opened";
    return {};
  }
  const MediaStream& video = *media->video;
  EXPECT_TRUE(seekMedia(media->format.get(), media->fileStart, target));
  PacketQueue packets(media->format->streams[video.index]->time_base);
  // All of the clip's video packets from the seek point on are queued, then an end mark, before
  // decoding starts.
  for (PacketHandle packet(av_packet_alloc());
       av_read_frame(media->format.get(), packet.get()) >= 0; packet.reset(av_packet_alloc())) {
    if (packet->stream_index == video.index) packets.put(std::move(packet));
  }
  packets.putEnd();

  constexpr int kWidth = 32;
  constexpr int kHeight = 24;
  // The timeline starts at the target, which the decoder compares picture times against.
  Timeline timeline(target);
  Decoder decoder(video.codec.get(), packets);
  Wakeup presenter;
  PictureQueue pictures(presenter);
  // The decoder stores the timeline's serial here once it has queued its last picture. It starts
  // at -1 so that the end is not seen before the decoder sets it.
  std::atomic<int> endedSerial{-1};
  std::thread decoding(decodeVideo, VideoDecoding{&decoder, &pictures, &timeline, video.time,
                                                  media->frameDuration, media->sampleAspect,
                                                  [] {
                                                    return PanelSize{kWidth, kHeight};
                                                  },
                                                  &endedSerial});
  std::vector<QueuedPicture> queued;
  for (;;) {
    // The end mark is read before the queue, so every picture queued before it is seen.
    const bool ended = endedSerial.load(std::memory_order_acquire) == timeline.serial();
    // peek(0) reads the oldest queued picture without removing it. The centre pixel is at row 12,
    // column 16 of the 32x24 picture.
    if (const Picture* picture = pictures.peek(0)) {
      const uint32_t centre = picture->pixels[(kHeight / 2) * kWidth + kWidth / 2];
      queued.push_back(QueuedPicture{picture->position, picture->keyBeforeStart, hueOf(centre)});
      pictures.pop();
    } else if (ended) {
      break;
    } else {
      // Waits at most a tenth of a second for the decoder's signal, so a missed wakeup only delays
      // the loop.
      presenter.waitFor(0.1);
    }
  }
  // Both queues are aborted before join, so a decoder blocked on either of them wakes and its
  // thread can end.
  packets.abort();
  pictures.abort();
  decoding.join();
  return queued;
}

struct SeekLandingCase {
  const char* name;
  double target;
  std::vector<QueuedPicture> first;  // the pictures that must come first, in order
};

// A seek to 3 s lands on the key frame at 2 s, which is red, is queued first and is marked
// keyBeforeStart. The next picture is the one at 3 s, which is blue, so none between 2 and 3 s is
// queued. Seeks to 4 s and to 0 s hit key frames, so only the target's own picture leads. At least
// ten further pictures must follow in each case.
TEST(VideoDecoding, ASeekShowsItsKeyPictureAtOnceThenLandsOnItsTarget) {
  // The clip is red for 3 s, then blue, with key frames at 0, 2 and 4 s.
  const SeekLandingCase cases[] = {
      {"between key frames", 3.0, {{2.0, true, Hue::red}, {3.0, false, Hue::blue}}},
      {"on a key frame", 4.0, {{4.0, false, Hue::blue}}},
      {"the start", 0.0, {{0.0, false, Hue::red}}},
  };
  for (const SeekLandingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<QueuedPicture> queued = picturesAfterSeek(Clip::redThenBlue, c.target);
    ASSERT_GE(queued.size(), c.first.size() + 10);
    for (size_t i = 0; i < c.first.size(); ++i) {
      EXPECT_NEAR(queued[i].position, c.first[i].position, 0.001) << "picture " << i;
      EXPECT_EQ(queued[i].keyBeforeStart, c.first[i].keyBeforeStart) << "picture " << i;
      EXPECT_EQ(queued[i].hue, c.first[i].hue) << "picture " << i;
    }
    // After the target's own picture, every frame from there on, in order.
    for (size_t i = c.first.size(); i < queued.size(); ++i) {
      // After the leading pictures, none is marked as a key picture before the start, and each
      // picture's time is strictly later than the one before it.
      EXPECT_FALSE(queued[i].keyBeforeStart) << "picture " << i;
      EXPECT_GT(queued[i].position, queued[i - 1].position) << "picture " << i;
    }
  }
}

}  // namespace
