/*
 * Keeps each started QTimer in a map under a new id counting up from 1; erasing it destroys the
 * timer.
 */
#include "app/qt_timers.h"

int QtTimers::start(int intervalMs, std::function<void()> tick) {
  auto timer = std::make_unique<QTimer>();
  timer->setInterval(intervalMs);
  QObject::connect(timer.get(), &QTimer::timeout, std::move(tick));
  timer->start();
  timers_[++last_] = std::move(timer);
  return last_;
}

void QtTimers::stop(int id) {
  timers_.erase(id);
}
