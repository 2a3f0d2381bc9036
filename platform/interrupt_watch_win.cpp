#include "platform/interrupt_watch.h"

#include <windows.h>

#include <csignal>
#include <deque>
#include <mutex>

namespace {

/// What the console's control handler, which Windows runs on a thread of its own, hands over to
/// the watch: the signals caught and an event that wakes the watch.
struct Caught {
  std::mutex mutex;
  std::deque<int> signals;
  HANDLE arrived = CreateEventW(nullptr, FALSE, FALSE, nullptr);
};

Caught& caught() {
  static Caught instance;
  return instance;
}

/// Ctrl-C and Ctrl-Break are the user's interrupt; a closing console, a log-off and a shutdown
/// ask the program to end, as SIGTERM does.
int signalOf(DWORD event) {
  return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? SIGINT : SIGTERM;
}

BOOL WINAPI onConsoleEvent(DWORD event) {
  Caught& state = caught();
  {
    std::lock_guard lock(state.mutex);
    state.signals.push_back(signalOf(event));
  }
  SetEvent(state.arrived);
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
  // Windows ends the program as soon as this returns for the other events. Waiting here gives
  // the stop the time the system allows to end the encoders and remove their unfinished files;
  // the program exits while this waits.
  Sleep(INFINITE);
  return TRUE;
}

}  // namespace

InterruptWatch::InterruptWatch(Dispatcher& ui, std::function<void(int signal)> onSignal) {
  Caught& state = caught();
  {
    std::lock_guard lock(state.mutex);
    state.signals.clear();
  }
  SetConsoleCtrlHandler(onConsoleEvent, TRUE);
  watcher_ = std::thread([this, &ui, &state, onSignal = std::move(onSignal)] {
    for (;;) {
      WaitForSingleObject(state.arrived, INFINITE);
      if (done_.load()) return;
      std::deque<int> signals;
      {
        std::lock_guard lock(state.mutex);
        signals.swap(state.signals);
      }
      for (const int signal : signals) {
        int none = 0;
        signal_.compare_exchange_strong(none, signal);
        ui.post([onSignal, signal] { onSignal(signal); });
      }
    }
  });
}

InterruptWatch::~InterruptWatch() {
  SetConsoleCtrlHandler(onConsoleEvent, FALSE);
  done_.store(true);
  SetEvent(caught().arrived);
  watcher_.join();
}
