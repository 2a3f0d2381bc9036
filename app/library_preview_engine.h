#pragma once

#include <functional>
#include <string>

#include "platform/preview_engine.h"

/// The preview seam over our preview library's seven C functions, bound by name from
/// "libpreview.so" in the program folder when the first preview starts, so the program starts
/// without loading the decoders and the sound library.
class LibraryPreviewEngine : public PreviewEngine {
 public:
  /// `reportFailure` hears once why the library could not be loaded; previews then play
  /// nothing.
  explicit LibraryPreviewEngine(std::string programFolder,
                                std::function<void(const std::string&)> reportFailure = {});

  void InitPreviewWindow(void* handle, int width, int height) override;
  void SetEventFuntion(PreviewEventFunction callback) override;
  void Seek(double seconds) override;
  void Play(const std::string& path) override;
  void Pause() override;
  void Stop() override;
  void DestroyPreviewWindow() override;

 private:
  /// The seven functions, null until the library is loaded.
  struct Functions {
    void (*init)(void*, int32_t, int32_t) = nullptr;
    void (*setEvent)(void (*)(double)) = nullptr;
    void (*seek)(int32_t) = nullptr;
    void (*play)(const char*) = nullptr;
    void (*pause)() = nullptr;
    void (*stop)() = nullptr;
    void (*destroy)() = nullptr;
  };
  /// Loads the library on the first call; whether its functions are there.
  bool load();

  std::string path_;
  std::function<void(const std::string&)> reportFailure_;
  bool tried_ = false;
  Functions functions_;
};
