#pragma once

#include <QDialog>

class PreviewPanelView;
class QTableWidget;
class SkinSurface;
class Tfm_main;

/// The trim window as the user sees it: a frameless modal window drawn by the skin form
/// "cutter", with its own job list `lv` and preview panel `pl_play`. It renders the trim
/// window's model and forwards clicks; closing it, by any means, runs the core's closing.
class TrimView : public QDialog {
 public:
  TrimView(Tfm_main& window, QWidget* parent);
  ~TrimView() override;

  PreviewPanelView* panel() const { return panel_; }
  QTableWidget* list() const { return list_; }
  SkinSurface* surface() const { return surface_; }

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void bind(const std::string& name);
  void fillList();

  Tfm_main& window_;
  SkinSurface* surface_ = nullptr;
  PreviewPanelView* panel_ = nullptr;
  QTableWidget* list_ = nullptr;
  int elementObserver_ = -1;
  int rowObserver_ = -1;
  bool closed_ = false;
};
