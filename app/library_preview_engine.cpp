/*
 * Binds the preview library's seven C functions by name from a shared library in the program
 * folder and forwards the PreviewEngine calls to them. Only InitPreviewWindow triggers loading, so
 * it must come first: until it has loaded the library, every other call finds a null pointer and
 * does nothing.
 */
#include "app/library_preview_engine.h"

#include <cmath>

#include "platform/shared_library.h"

LibraryPreviewEngine::LibraryPreviewEngine(std::string programFolder,
                                           std::function<void(const std::string&)> reportFailure)
    : path_(std::move(programFolder) + sharedLibraryFileName("preview")),
      reportFailure_(std::move(reportFailure)) {}

bool LibraryPreviewEngine::load() {
  // Loading is tried only once. Later calls report whether the first try succeeded and never retry
  // or report again.
  if (tried_) return functions_.play != nullptr;
  tried_ = true;
  const std::expected<SharedLibrary, Problem> library = SharedLibrary::load(path_);
  std::string failure;
  if (!library) {
    failure = problemText(library.error());
  } else {
    Functions bound{library->function<decltype(Functions::init)>("InitPreviewWindow"),
                    library->function<decltype(Functions::setEvent)>("SetEventFuntion"),
                    library->function<decltype(Functions::seek)>("Seek"),
                    library->function<decltype(Functions::play)>("Play"),
                    library->function<decltype(Functions::pause)>("Pause"),
                    library->function<decltype(Functions::stop)>("Stop"),
                    library->function<decltype(Functions::destroy)>("DestroyPreviewWindow")};
    // Binding is all or nothing. If even one symbol is missing, functions_ keeps its nulls and
    // every forwarding call stays a no-op.
    if (bound.init && bound.setEvent && bound.seek && bound.play && bound.pause && bound.stop &&
        bound.destroy) {
      functions_ = bound;
      return true;
    }
    failure = path_ + " lacks one of the seven preview functions";
  }
  // With no callback, a failure is silent and previews simply play nothing.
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
  // The library takes whole seconds, so the position is rounded to the nearest one, with halves
  // rounding away from zero: 1.4 becomes 1 and 2.5 becomes 3.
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
