#pragma once

#include <string>

/// Called by a preview engine with the playback position in seconds, from any thread.
using PreviewEventFunction = void (*)(double seconds);

/// The preview library's seven operations. The playing call blocks until the playback ends or
/// is stopped, so callers run it on a worker thread (or, for a modal window, on the
/// user-interface thread while the engine keeps that thread's events flowing).
class PreviewEngine {
 public:
  virtual ~PreviewEngine() = default;
  /// Prepares drawing into the panel behind `handle` at the given size; null draws nothing.
  virtual void InitPreviewWindow(void* handle, int width, int height) = 0;
  /// Sets the function that receives the playback position. Kept as spelled: see GLOSSARY.md.
  virtual void SetEventFuntion(PreviewEventFunction callback) = 0;
  /// Moves the playback to `seconds` from the start of the file.
  virtual void Seek(double seconds) = 0;
  /// Plays `path` from its start; returns when the playback ends or is stopped.
  virtual void Play(const std::string& path) = 0;
  /// Halts the playback, or continues a halted one.
  virtual void Pause() = 0;
  /// Ends the playback; a blocked `Play` returns soon after.
  virtual void Stop() = 0;
  /// Releases what `InitPreviewWindow` prepared; harmless when called again.
  virtual void DestroyPreviewWindow() = 0;
};

/// An engine that shows nothing and plays nothing: `Play` returns at once. It stands in where
/// no preview library is present.
class NullPreviewEngine : public PreviewEngine {
 public:
  void InitPreviewWindow(void*, int, int) override {}
  void SetEventFuntion(PreviewEventFunction) override {}
  void Seek(double) override {}
  void Play(const std::string&) override {}
  void Pause() override {}
  void Stop() override {}
  void DestroyPreviewWindow() override {}
};
