#pragma once

#include <QAbstractButton>
#include <QPixmap>

/// An image button: its normal, mouse-over and disabled bitmaps, drawn as they are. A pressed
/// button shows its mouse-over bitmap one pixel lower.
class ImageButton : public QAbstractButton {
 public:
  explicit ImageButton(QWidget* parent);

  /// Sets the three bitmaps from their files; a file that cannot be loaded leaves an empty
  /// picture, and the button is then drawn as a plain frame.
  void setBitmaps(const QString& normal, const QString& mouseOver, const QString& disabled);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QString files_[3];
  QPixmap normal_;
  QPixmap mouseOver_;
  QPixmap disabled_;
};
