#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "preview/library/av_handles.h"
#include "preview/library/letterbox.h"

/// Draws decoded video frames into panel-sized 0xffRRGGBB pictures: scaled to fit with the
/// frame's display aspect kept, centred, and black around.
class PictureScaler {
 public:
  /// Draws `frame` into `pixels` (resized to panelWidth * panelHeight) and tells where the
  /// picture landed; nothing when the frame's format cannot be scaled, and `pixels` is then all
  /// black.
  std::optional<PanelRect> draw(const AVFrame* frame, AVRational sampleAspect, int panelWidth,
                                int panelHeight, std::vector<uint32_t>& pixels);

 private:
  /// What the scaler was made for; a frame that differs needs a new one.
  struct Setup {
    int width = 0;
    int height = 0;
    int format = AV_PIX_FMT_NONE;
    AVColorSpace colourSpace = AVCOL_SPC_UNSPECIFIED;
    AVColorRange colourRange = AVCOL_RANGE_UNSPECIFIED;
    int targetWidth = 0;
    int targetHeight = 0;

    bool operator==(const Setup&) const = default;
  };

  /// Makes the scaler for `setup` unless it is the current one; false when that fails.
  bool prepare(const Setup& setup);

  ScalerHandle scaler_;
  Setup setup_;
};
