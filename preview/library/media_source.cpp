#include "preview/library/media_source.h"

#include <cmath>

namespace {

/// Opens the decoder of the best stream of `type`; nothing when the file has none we can decode.
std::optional<MediaStream> openStream(AVFormatContext* format, AVMediaType type,
                                      int64_t fileStart) {
  const AVCodec* decoder = nullptr;
  const int index = av_find_best_stream(format, type, -1, -1, &decoder, 0);
  if (index < 0 || decoder == nullptr) return std::nullopt;
  const AVStream* stream = format->streams[index];
  // A cover picture inside a sound file is not a video to play.
  if ((stream->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0) return std::nullopt;
  CodecHandle codec(avcodec_alloc_context3(decoder));
  if (!codec || avcodec_parameters_to_context(codec.get(), stream->codecpar) < 0) {
    return std::nullopt;
  }
  codec->pkt_timebase = stream->time_base;
  if (type == AVMEDIA_TYPE_VIDEO) {
    // As many decoding threads as the machine has cores.
    codec->thread_count = 0;
    codec->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
  }
  if (avcodec_open2(codec.get(), decoder, nullptr) < 0) return std::nullopt;
  return MediaStream{index, std::move(codec), StreamTime{stream->time_base, fileStart}};
}

}  // namespace

std::optional<MediaSource> openMedia(const std::string& path, const AVIOInterruptCB& interrupt) {
  AVFormatContext* opened = avformat_alloc_context();
  if (opened == nullptr) return std::nullopt;
  opened->interrupt_callback = interrupt;
  // On failure avformat_open_input frees the context itself.
  if (avformat_open_input(&opened, path.c_str(), nullptr, nullptr) < 0) return std::nullopt;
  MediaSource media;
  media.format.reset(opened);
  if (avformat_find_stream_info(opened, nullptr) < 0) return std::nullopt;
  media.fileStart = opened->start_time == AV_NOPTS_VALUE ? 0 : opened->start_time;
  media.video = openStream(opened, AVMEDIA_TYPE_VIDEO, media.fileStart);
  media.audio = openStream(opened, AVMEDIA_TYPE_AUDIO, media.fileStart);
  if (!media.video && !media.audio) return std::nullopt;
  if (media.video) {
    AVStream* stream = opened->streams[media.video->index];
    const AVRational rate = av_guess_frame_rate(opened, stream, nullptr);
    if (rate.num > 0 && rate.den > 0) media.frameDuration = av_q2d(av_inv_q(rate));
    media.sampleAspect = av_guess_sample_aspect_ratio(opened, stream, nullptr);
  }
  return media;
}

bool seekMedia(AVFormatContext* format, int64_t fileStart, double seconds) {
  const int64_t target = fileStart + std::llround(seconds * AV_TIME_BASE);
  if (avformat_seek_file(format, -1, INT64_MIN, target, target, 0) >= 0) return true;
  // Before the first key frame: the nearest one after will do.
  return avformat_seek_file(format, -1, INT64_MIN, target, INT64_MAX, 0) >= 0;
}
