/*
 * Scales a decoded frame into a panel-sized buffer with libswscale. letterbox picks the centred
 * rectangle that keeps the display aspect, and paintBars blackens everything around it. sws_scale
 * then writes straight into that rectangle inside the buffer. The scaler context is kept, and it
 * is rebuilt only when the frame's size, format, colours or target size change.
 */
#include "preview/library/picture_scaler.h"

#include <algorithm>

namespace {

constexpr uint32_t kBlack = 0xff000000;

/// Paints the panel black outside the picture's rectangle.
void paintBars(std::vector<uint32_t>& pixels, int panelWidth, const PanelRect& picture) {
  const auto row = [&](int y) { return pixels.begin() + static_cast<ptrdiff_t>(y) * panelWidth; };
  // draw has already resized `pixels` to panelWidth * panelHeight, so this division gives the
  // panel's height back.
  const int panelHeight = static_cast<int>(pixels.size() / panelWidth);
  std::fill(row(0), row(picture.y), kBlack);
  std::fill(row(picture.y + picture.height), row(panelHeight), kBlack);
  // Inside the picture's rows, only the strips left and right of it are painted.
  for (int y = picture.y; y < picture.y + picture.height; ++y) {
    std::fill(row(y), row(y) + picture.x, kBlack);
    std::fill(row(y) + picture.x + picture.width, row(y) + panelWidth, kBlack);
  }
}

}  // namespace

std::optional<PanelRect> PictureScaler::draw(const AVFrame* frame, AVRational sampleAspect,
                                             int panelWidth, int panelHeight,
                                             std::vector<uint32_t>& pixels) {
  pixels.resize(static_cast<size_t>(panelWidth) * panelHeight);
  // A missing or invalid sample aspect means square pixels. For a 720x576 frame with 16:15 pixels:
  // 16/15 * 720 / 576 = 1.333. std::max keeps a zero height from dividing by zero.
  const double pixelAspect =
      sampleAspect.num > 0 && sampleAspect.den > 0 ? av_q2d(sampleAspect) : 1.0;
  const PanelRect picture =
      letterbox(pixelAspect * frame->width / std::max(frame->height, 1), panelWidth, panelHeight);
  if (!prepare(Setup{frame->width, frame->height, frame->format, frame->colorspace,
                     frame->color_range, picture.width, picture.height})) {
    // On failure the whole panel is black and the caller gets nothing.
    std::fill(pixels.begin(), pixels.end(), kBlack);
    return std::nullopt;
  }
  paintBars(pixels, panelWidth, picture);
  // corner is the rectangle's top-left pixel. The stride is a full panel row in bytes (4 per
  // pixel), so the scaler writes only inside the rectangle.
  uint32_t* corner = pixels.data() + static_cast<ptrdiff_t>(picture.y) * panelWidth + picture.x;
  uint8_t* const target[] = {reinterpret_cast<uint8_t*>(corner)};
  const int targetStride[] = {panelWidth * 4};
  sws_scale(scaler_.get(), frame->data, frame->linesize, 0, frame->height, target, targetStride);
  return picture;
}

bool PictureScaler::prepare(const Setup& setup) {
  if (scaler_ && setup == setup_) return true;
  // Averaging suits the usual case, a panel far smaller than the frame, and costs about half
  // of bilinear filtering there.
  scaler_.reset(sws_getContext(setup.width, setup.height, static_cast<AVPixelFormat>(setup.format),
                               setup.targetWidth, setup.targetHeight, AV_PIX_FMT_RGB32, SWS_AREA,
                               nullptr, nullptr, nullptr));
  if (!scaler_) return false;
  // Recorded only after success; a failure leaves scaler_ null, so the next frame tries again.
  setup_ = setup;
  // The swscale matrices are numbered like FFmpeg's colour spaces; unknown ones get BT.601.
  const int fullRange = setup.colourRange == AVCOL_RANGE_JPEG ? 1 : 0;
  // Destination is full range. Brightness is 0, and contrast and saturation are 1.0 in 16.16 fixed
  // point.
  sws_setColorspaceDetails(scaler_.get(), sws_getCoefficients(setup.colourSpace), fullRange,
                           sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
  return true;
}
