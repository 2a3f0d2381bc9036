#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <optional>

/// An image button: its normal, mouse-over and disabled bitmaps, drawn as they are. A pressed
/// button shows its mouse-over bitmap one pixel lower. Each bitmap is read from its file the
/// first time it is drawn, so a window starts without reading bitmaps it does not show yet.
class ImageButton : public QAbstractButton {
 public:
  explicit ImageButton(QWidget* parent);

  /// Sets the files of the three bitmaps; a file that cannot be loaded leaves an empty
  /// picture, and the button is then drawn as a plain frame.
  void setBitmaps(const QString& normal, const QString& mouseOver, const QString& disabled);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  enum State { Normal, MouseOver, Disabled };
  /// The bitmap of `state`, read from its file when first needed.
  const QPixmap& bitmap(State state);

  QString files_[3];
  std::optional<QPixmap> bitmaps_[3];
};
