#pragma once

#include "platform/preview_engine.h"

/// The preview seam over our preview library's seven C functions.
class LibraryPreviewEngine : public PreviewEngine {
 public:
  void InitPreviewWindow(void* handle, int width, int height) override;
  void SetEventFuntion(PreviewEventFunction callback) override;
  void Seek(double seconds) override;
  void Play(const std::string& path) override;
  void Pause() override;
  void Stop() override;
  void DestroyPreviewWindow() override;
};
