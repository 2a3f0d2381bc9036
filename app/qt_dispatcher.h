#pragma once

#include "platform/dispatcher.h"

/// The Dispatcher of the window program: tasks run on Qt's event loop of the thread that owns
/// the application object.
class QtDispatcher : public Dispatcher {
 public:
  void post(std::function<void()> task) override;
  void processEvents() override;
  void waitAndProcessEvents() override;
};
