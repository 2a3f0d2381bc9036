#pragma once

#include <QFrame>
#include <QImage>
#include <mutex>

#include "preview/library/preview_api.h"

/// The preview panel `pl_play`: a black panel that shows the newest picture the preview
/// library hands over. The library calls from its playing thread; the picture is copied under
/// a lock and the panel repaints on its own thread. No OpenGL, so it draws on every platform.
/// The preview must have ended before the panel goes away.
class PreviewPanelView : public QFrame {
 public:
  explicit PreviewPanelView(QWidget* parent);

  /// What the library draws through, for `InitPreviewWindow`.
  void* handle() { return &panel_; }
  /// The picture shown now; null when none has arrived since the last clear.
  QImage picture() const;
  /// Forgets the picture, so the panel is black again.
  void clear();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  static void receiveFrame(void* context, const uint32_t* pixels, int width, int height,
                           int stride);
  static void pump(void* context);

  PreviewPanel panel_{};
  mutable std::mutex mutex_;
  QImage picture_;
};
