/*
 * Runs the shutdown countdown box. A one-second timer lowers the count and rewrites the text, and
 * at zero the box closes as agreed. A click on "Shut Down Now" agrees at once.
 */
#include "app/shutdown_countdown.h"

#include <QPushButton>

namespace {

QString countdownText(int seconds) {
  return QString("The conversion has finished. The computer shuts down in %1 seconds.")
      .arg(seconds);
}

}  // namespace

ShutdownCountdown::ShutdownCountdown(QWidget* parent, int seconds)
    : QMessageBox(QMessageBox::Warning, "Video Converter", countdownText(seconds),
                  QMessageBox::NoButton, parent),
      left_(seconds) {
  setObjectName("shutdownCountdown");
  now_ = addButton("Shut Down Now", QMessageBox::AcceptRole);
  // The click alone agrees; Enter on the box presses the default button, which is Cancel.
  now_->setAutoDefault(false);
  connect(now_, &QPushButton::clicked, this, [this] { agreed_ = true; });
  QPushButton* cancel = addButton(QMessageBox::Cancel);
  setDefaultButton(cancel);
  setEscapeButton(cancel);
  cancel->setFocus();
  connect(&timer_, &QTimer::timeout, this, &ShutdownCountdown::tick);
  timer_.start(1000);
}

void ShutdownCountdown::tick() {
  // Starting from 3, the ticks show 2, 1 and 0, and the third tick closes the box as agreed.
  --left_;
  setText(countdownText(left_));
  if (left_ > 0) return;
  timer_.stop();
  agreed_ = true;
  done(QMessageBox::AcceptRole);
}
