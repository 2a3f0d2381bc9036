#include "app/library_preview_engine.h"

#include <cmath>

#include "preview/library/preview_api.h"

void LibraryPreviewEngine::InitPreviewWindow(void* handle, int width, int height) {
  ::InitPreviewWindow(handle, width, height);
}

void LibraryPreviewEngine::SetEventFuntion(PreviewEventFunction callback) {
  ::SetEventFuntion(callback);
}

void LibraryPreviewEngine::Seek(double seconds) {
  ::Seek(static_cast<int32_t>(std::lround(seconds)));
}

void LibraryPreviewEngine::Play(const std::string& path) {
  ::Play(path.c_str());
}

void LibraryPreviewEngine::Pause() {
  ::Pause();
}

void LibraryPreviewEngine::Stop() {
  ::Stop();
}

void LibraryPreviewEngine::DestroyPreviewWindow() {
  ::DestroyPreviewWindow();
}
