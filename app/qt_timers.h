/*
 * Declares timers owned by id: the map holds each running timer, and last_ holds the last id
 * given.
 */
#pragma once

#include <QTimer>
#include <map>
#include <memory>

#include "platform/timers.h"

/// Timers on Qt's event loop.
class QtTimers : public Timers {
 public:
  int start(int intervalMs, std::function<void()> tick) override;
  void stop(int id) override;

 private:
  std::map<int, std::unique_ptr<QTimer>> timers_;
  int last_ = 0;
};
