#pragma once

#include <QWidget>
#include <string>

#include "model/ui_model.h"
#include "shell/skin_file.h"

class Tfm_main;

/// Draws one skin form from the skin file and the core's element model, and reports the
/// pointer to the core with each element's exact name: clicks, presses, releases, moves and
/// seek-bar drags. Ordinary controls lie on top of it as child widgets.
class SkinSurface : public QWidget {
 public:
  SkinSurface(Tfm_main& window, const SkinForm& form, const UiModel& model, QWidget* parent);

  /// The element under `point`, the topmost visible one; null over none.
  const SkinElementSpec* elementAt(QPoint point) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void paintElement(QPainter& painter, const SkinElementSpec& element) const;
  QRect boundsOf(const SkinElementSpec& element) const;
  int scrollPositionAt(const SkinElementSpec& bar, int x) const;

  Tfm_main& window_;
  const SkinForm& form_;
  const UiModel& model_;  ///< the elements of this form
  std::string hovered_;
  std::string pressed_;
};
