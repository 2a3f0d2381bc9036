#include "preview/library/preview_api.h"

#include <exception>

#include "preview/library/controller.h"

namespace {

/// Runs `action` for a C caller, which no exception may reach: a failure (such as memory
/// running out) ends the call, and a playback with it, quietly.
template <typename Action>
void shielded(Action action) noexcept {
  try {
    action(Controller::instance());
  } catch (const std::exception&) {
  }
}

}  // namespace

extern "C" {

void InitPreviewWindow(void* handle, int32_t width, int32_t height) {
  shielded([&](Controller& controller) {
    controller.bindPanel(static_cast<const PreviewPanel*>(handle), width, height);
  });
}

void SetEventFuntion(void (*callback)(double seconds)) {
  shielded([&](Controller& controller) { controller.setPositionCallback(callback); });
}

void Seek(int32_t seconds) {
  shielded([&](Controller& controller) { controller.seek(seconds); });
}

void Play(const char* path) {
  shielded([&](Controller& controller) { controller.play(path); });
}

void Pause(void) {
  shielded([](Controller& controller) { controller.togglePause(); });
}

void Stop(void) {
  shielded([](Controller& controller) { controller.stop(); });
}

void DestroyPreviewWindow(void) {
  shielded([](Controller& controller) { controller.releasePanel(); });
}

}  // extern "C"
