#include "app/library_preview_engine.h"

#include <dlfcn.h>

#include <cmath>

namespace {

constexpr const char* kLibraryName = "libpreview.so";

/// The function `name` of `library` as a pointer of type `Function`, or null.
template <typename Function>
Function bind(void* library, const char* name) {
  return reinterpret_cast<Function>(dlsym(library, name));
}

}  // namespace

LibraryPreviewEngine::LibraryPreviewEngine(std::string programFolder,
                                           std::function<void(const std::string&)> reportFailure)
    : path_(std::move(programFolder) + kLibraryName), reportFailure_(std::move(reportFailure)) {}

bool LibraryPreviewEngine::load() {
  if (tried_) return functions_.play != nullptr;
  tried_ = true;
  // Never closed: the library's threads may still wind down while the program exits.
  void* library = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  std::string failure;
  if (library == nullptr) {
    const char* reason = dlerror();
    failure = reason != nullptr ? reason : path_ + ": cannot be loaded";
  } else {
    Functions bound{bind<decltype(Functions::init)>(library, "InitPreviewWindow"),
                    bind<decltype(Functions::setEvent)>(library, "SetEventFuntion"),
                    bind<decltype(Functions::seek)>(library, "Seek"),
                    bind<decltype(Functions::play)>(library, "Play"),
                    bind<decltype(Functions::pause)>(library, "Pause"),
                    bind<decltype(Functions::stop)>(library, "Stop"),
                    bind<decltype(Functions::destroy)>(library, "DestroyPreviewWindow")};
    if (bound.init && bound.setEvent && bound.seek && bound.play && bound.pause && bound.stop &&
        bound.destroy) {
      functions_ = bound;
      return true;
    }
    failure = path_ + " lacks one of the seven preview functions";
  }
  if (reportFailure_) reportFailure_("The preview cannot play: " + failure + ".");
  return false;
}

void LibraryPreviewEngine::InitPreviewWindow(void* handle, int width, int height) {
  if (load()) functions_.init(handle, width, height);
}

void LibraryPreviewEngine::SetEventFuntion(PreviewEventFunction callback) {
  if (functions_.setEvent) functions_.setEvent(callback);
}

void LibraryPreviewEngine::Seek(double seconds) {
  if (functions_.seek) functions_.seek(static_cast<int32_t>(std::lround(seconds)));
}

void LibraryPreviewEngine::Play(const std::string& path) {
  if (functions_.play) functions_.play(path.c_str());
}

void LibraryPreviewEngine::Pause() {
  if (functions_.pause) functions_.pause();
}

void LibraryPreviewEngine::Stop() {
  if (functions_.stop) functions_.stop();
}

void LibraryPreviewEngine::DestroyPreviewWindow() {
  if (functions_.destroy) functions_.destroy();
}
