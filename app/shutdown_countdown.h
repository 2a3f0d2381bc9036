#pragma once

#include <QMessageBox>
#include <QTimer>

class QPushButton;

/// The box that counts down before the machine is shut down after a batch. Cancel is the
/// default button and holds the focus, so a key pressed by someone at the machine (Enter,
/// Space, Esc) cancels; only a click on "Shut Down Now" or the end of the countdown agrees.
class ShutdownCountdown : public QMessageBox {
 public:
  /// `seconds` to count down, one a second.
  ShutdownCountdown(QWidget* parent, int seconds);

  /// Whether the box ended with the machine to be shut down: "Shut Down Now" was clicked or
  /// the countdown ran out. False while it is open and after any other way of closing it.
  bool shutDownAgreed() const { return agreed_; }

 private:
  void tick();

  QPushButton* now_ = nullptr;
  QTimer timer_;
  int left_;
  bool agreed_ = false;
};
