#include "app/preview_panel.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPainter>
#include <QThread>

PreviewPanelView::PreviewPanelView(QWidget* parent) : QFrame(parent) {
  panel_.frame = &PreviewPanelView::receiveFrame;
  panel_.pump = &PreviewPanelView::pump;
  panel_.context = this;
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage PreviewPanelView::picture() const {
  std::lock_guard lock(mutex_);
  return picture_;
}

void PreviewPanelView::clear() {
  {
    std::lock_guard lock(mutex_);
    picture_ = QImage();
  }
  update();
}

void PreviewPanelView::receiveFrame(void* context, const uint32_t* pixels, int width, int height,
                                    int stride) {
  auto* view = static_cast<PreviewPanelView*>(context);
  // The pixels are the library's only during this call.
  QImage copy =
      QImage(reinterpret_cast<const uchar*>(pixels), width, height, stride, QImage::Format_RGB32)
          .copy();
  {
    std::lock_guard lock(view->mutex_);
    view->picture_ = std::move(copy);
  }
  QMetaObject::invokeMethod(
      view, [view] { view->update(); }, Qt::QueuedConnection);
}

void PreviewPanelView::pump(void*) {
  // Only a playback on the user-interface thread (the trim window) needs its events carried
  // on while it plays; on the main window's worker there is nothing to pump.
  if (QCoreApplication::instance() != nullptr &&
      QThread::currentThread() == QCoreApplication::instance()->thread()) {
    QCoreApplication::processEvents();
  }
}

void PreviewPanelView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  const QImage shown = picture();
  if (shown.isNull()) return;
  // The library draws at the panel's size; a panel resized since is filled centred.
  const QSize size = shown.size().scaled(this->size(), Qt::KeepAspectRatio);
  const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
  painter.drawImage(target, shown);
}
